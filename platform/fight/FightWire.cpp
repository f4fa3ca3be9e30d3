/*
 * Turns a host's fight state and a client's pad input into bytes and back. Each Encode appends its
 * values through a Writer, and the matching Decode pulls them through a Reader in the same order,
 * because the bytes carry no field names. Both messages open with a marker and a version; a state
 * then holds its events, the battle's own values, both fighters and the shots. The encoders cut
 * lists, texts and player numbers to what the decoders accept. Decoders mostly read on after a
 * failure and let the Reader's flag decide at the end.
 */
#include "platform/fight/FightWire.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Fight {

namespace {

constexpr std::uint8_t kStateMarker = 'S';
constexpr std::uint8_t kPadMarker = 'P';
// Shared by both messages and compared for equality, so a change to the order, width or meaning of
// any field needs a new number; otherwise two devices would misread each other without noticing.
constexpr std::uint8_t kWireVersion = 2;

class Writer {
public:
    void U8(std::uint8_t v) { out.push_back(v); }
    void U16(std::uint16_t v) { Bytes(v, 2); }
    void U32(std::uint32_t v) { Bytes(v, 4); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void I64(std::int64_t v) { Bytes(static_cast<std::uint64_t>(v), 8); }
    // Sends the bit pattern, so the value returns exactly, infinity included.
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    void F64(double v) { Bytes(std::bit_cast<std::uint64_t>(v), 8); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    // The length has 16 bits, so a caller must keep the text below 65536 bytes; FightState::Encode
    // cuts it to kMaxText first.
    void Text(const std::string& s) {
        U16(static_cast<std::uint16_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }

    std::vector<std::uint8_t> out;

private:
    // Lowest byte first, whatever the machine's own order: 0x0102 written with n = 2 gives 02 01.
    void Bytes(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
};

// Reads little-endian values; once anything is missing or out of range, every later read fails
// too and `ok` stays false.
class Reader {
public:
    // Keeps only a view, so the bytes must outlive the Reader.
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}

    std::uint8_t U8() { return static_cast<std::uint8_t>(Bytes(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Bytes(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Bytes(4)); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::int64_t I64() { return static_cast<std::int64_t>(Bytes(8)); }
    float F32() { return Number(std::bit_cast<float>(U32())); }
    double F64() { return Number(std::bit_cast<double>(Bytes(8))); }
    bool Bool() {
        const std::uint8_t v = U8();
        if (v > 1)
            ok = false;
        return v == 1;
    }
    std::string Text(std::size_t limit) {
        const std::size_t size = U16();
        // at_ never passes the end, so the subtraction cannot wrap. With 10 bytes in all and at_
        // at 4, a size of 7 fails because only 6 remain.
        if (!ok || size > limit || in_.size() - at_ < size) {
            ok = false;
            return {};
        }
        std::string s(in_.begin() + static_cast<std::ptrdiff_t>(at_),
                      in_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
        at_ += size;
        return s;
    }
    // A value of an enumeration whose last value is `last`.
    template <typename E>
    E Enum(E last) {
        // Relies on enumerators running from 0 to `last` without gaps. A value added after `last`
        // is refused until the caller passes the new one.
        const std::uint8_t v = U8();
        if (v > static_cast<std::uint8_t>(last))
            ok = false;
        return ok ? static_cast<E>(v) : E{};
    }
    // 0 stands for no player. An out-of-range number is still returned, so callers must check `ok`
    // before using it.
    int Player() {
        const std::uint8_t v = U8();
        if (v > 2)
            ok = false;
        return v;
    }
    bool AtEnd() const { return at_ == in_.size(); }

    bool ok = true;

private:
    // A failed read yields 0 and does not advance, so callers may go on reading and test `ok`
    // later.
    std::uint64_t Bytes(int n) {
        if (!ok || in_.size() - at_ < static_cast<std::size_t>(n)) {
            ok = false;
            return 0;
        }
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= std::uint64_t{in_[at_ + static_cast<std::size_t>(i)]} << (8 * i);
        at_ += static_cast<std::size_t>(n);
        return v;
    }
    template <typename T>
    T Number(T v) {
        // Infinity is a time without limit; not-a-number is never a state.
        if (std::isnan(v))
            ok = false;
        return v;
    }

    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
};

// Must mirror ReadFighter line by line. Two swapped fields of the same width would still decode,
// only into the wrong members.
void WriteFighter(Writer& w, const FighterSnapshot& f) {
    w.F32(f.currentLifePoints);
    w.F32(f.currentGaugePoints);
    w.I32(f.comboHits);
    w.F32(f.comboDamage);
    w.I32(f.roundsWon);
    w.U8(static_cast<std::uint8_t>(f.state));
    w.F32(f.x);
    w.F32(f.y);
    w.F32(f.verticalSpeed);
    w.F32(f.jumpSpeed);
    w.F32(f.pushSpeed);
    // Only the sign travels: 1 reads back as +1 and 0 as -1.
    w.U8(f.facing >= 0 ? 1 : 0);
    w.Bool(f.holdingBack);
    w.Bool(f.walkingForward);
    w.F32(f.stunFrames);
    w.I32(f.currentMove);
    w.F32(f.moveFrame);
    w.F32(f.previousFrame);
    w.I32(f.moveSerial);
    w.Bool(f.moveConnected);
    w.I32(f.lastMove);
    w.F32(f.framesSinceMove);
    w.I32(f.movesPerformed);
    w.I32(f.hitsLanded);
    w.I32(f.hitsBlocked);
}

FighterSnapshot ReadFighter(Reader& r) {
    FighterSnapshot f;
    f.currentLifePoints = r.F32();
    f.currentGaugePoints = r.F32();
    f.comboHits = r.I32();
    f.comboDamage = r.F32();
    f.roundsWon = r.I32();
    f.state = r.Enum(FighterState::Victory);
    f.x = r.F32();
    f.y = r.F32();
    f.verticalSpeed = r.F32();
    f.jumpSpeed = r.F32();
    f.pushSpeed = r.F32();
    f.facing = r.Bool() ? 1 : -1;
    f.holdingBack = r.Bool();
    f.walkingForward = r.Bool();
    f.stunFrames = r.F32();
    f.currentMove = r.I32();
    f.moveFrame = r.F32();
    f.previousFrame = r.F32();
    f.moveSerial = r.I32();
    f.moveConnected = r.Bool();
    f.lastMove = r.I32();
    f.framesSinceMove = r.F32();
    f.movesPerformed = r.I32();
    f.hitsLanded = r.I32();
    f.hitsBlocked = r.I32();
    return f;
}

// Every kind of event writes all fields, used or not, so only the text makes the length vary.
void WriteEvent(Writer& w, const FightEvent& e) {
    w.U8(static_cast<std::uint8_t>(e.kind));
    w.U8(static_cast<std::uint8_t>(e.player));
    w.U8(static_cast<std::uint8_t>(e.other));
    w.I32(e.number);
    w.F32(e.value);
    w.Text(e.text);
    w.U8(static_cast<std::uint8_t>(e.box.bodyPart));
    w.F32(e.box.x);
    w.F32(e.box.y);
    w.F32(e.box.radius);
    w.I32(e.move);
}

FightEvent ReadEvent(Reader& r) {
    FightEvent e;
    e.kind = r.Enum(FightEvent::Kind::Move);
    e.player = r.Player();
    e.other = r.Player();
    e.number = r.I32();
    e.value = r.F32();
    e.text = r.Text(FightState::kMaxText);
    e.box.bodyPart = r.Enum(BodyPart::Legs);
    e.box.x = r.F32();
    e.box.y = r.F32();
    e.box.radius = r.F32();
    e.move = r.I32();
    return e;
}

// Reader::Player refuses bytes above 2, so a stray number becomes 0 here; -1 would otherwise go
// out as 255 and cost the whole message.
int PlayerNumber(int player) {
    return player == 1 || player == 2 ? player : 0;
}

// The shots in flight, after both fighters.
void WriteProjectiles(Writer& w, const BattleSnapshot& s) {
    // The written count is the capped one, so it always matches the entries that follow: 70 shots
    // send 64 and the last 6 are left out.
    const std::size_t count = std::min(s.projectiles.size(), FightState::kMaxProjectiles);
    w.U16(static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const ProjectileSnapshot& p = s.projectiles[i];
        w.I32(p.id);
        w.U8(static_cast<std::uint8_t>(PlayerNumber(p.player)));
        w.I32(p.move);
        w.F32(p.x);
        w.F32(p.y);
        w.U8(p.direction >= 0 ? 1 : 0);
    }
    w.I32(s.nextProjectileId);
}

bool ReadProjectiles(Reader& r, BattleSnapshot& s) {
    const std::size_t count = r.U16();
    // Checked before the loop, which bounds how far the vector can grow.
    if (count > FightState::kMaxProjectiles)
        return false;
    // Testing `ok` ends the loop at the first short or bad entry instead of appending blank ones
    // up to the count.
    for (std::size_t i = 0; i < count && r.ok; ++i) {
        ProjectileSnapshot p;
        p.id = r.I32();
        p.player = r.Player();
        p.move = r.I32();
        p.x = r.F32();
        p.y = r.F32();
        p.direction = r.Bool() ? 1 : -1;
        s.projectiles.push_back(p);
    }
    s.nextProjectileId = r.I32();
    return r.ok;
}

}  // namespace

std::vector<std::uint8_t> FightState::Encode() const {
    Writer w;
    w.U8(kStateMarker);
    w.U8(kWireVersion);
    const std::size_t count = std::min(events.size(), kMaxEvents);
    w.U16(static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        // Works on a copy, since the method is const and the event may need trimming.
        FightEvent e = events[i];
        e.player = PlayerNumber(e.player);
        e.other = PlayerNumber(e.other);
        if (e.text.size() > kMaxText)
            e.text.resize(kMaxText);
        WriteEvent(w, e);
    }
    const BattleSnapshot& s = snapshot;
    w.U8(static_cast<std::uint8_t>(s.phase));
    w.I32(s.round);
    w.F32(s.timeLeft);
    w.F32(s.phaseTimer);
    w.Bool(s.firstHit);
    w.U8(static_cast<std::uint8_t>(PlayerNumber(s.winner)));
    w.I64(s.steps);
    w.F64(s.elapsed);
    for (const auto& f : s.fighters)
        WriteFighter(w, f);
    WriteProjectiles(w, s);
    // `out` is a member, not a local, so without the move it would be copied.
    return std::move(w.out);
}

std::optional<FightState> FightState::Decode(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    // Evaluated left to right, so the marker is taken from the first byte and the version from the
    // second.
    if (r.U8() != kStateMarker || r.U8() != kWireVersion || !r.ok)
        return std::nullopt;
    FightState state;
    const std::size_t count = r.U16();
    if (count > kMaxEvents)
        return std::nullopt;
    for (std::size_t i = 0; i < count && r.ok; ++i)
        state.events.push_back(ReadEvent(r));
    BattleSnapshot& s = state.snapshot;
    s.phase = r.Enum(BattlePhase::GameOver);
    s.round = r.I32();
    s.timeLeft = r.F32();
    s.phaseTimer = r.F32();
    s.firstHit = r.Bool();
    s.winner = r.Player();
    s.steps = r.I64();
    s.elapsed = r.F64();
    for (auto& f : s.fighters)
        f = ReadFighter(r);
    if (!ReadProjectiles(r, s))
        return std::nullopt;
    // Leftover bytes also make the message invalid, so its length must match its contents exactly.
    if (!r.ok || !r.AtEnd())
        return std::nullopt;
    return state;
}

std::vector<std::uint8_t> PadInput::Encode() const {
    Writer w;
    w.U8(kPadMarker);
    w.U8(kWireVersion);
    w.F32(horizontal);
    w.F32(vertical);
    // Drops bits beyond the known buttons, which Decode would refuse.
    w.U8(static_cast<std::uint8_t>(presses & ((1u << kButtonCount) - 1)));
    return std::move(w.out);
}

std::optional<PadInput> PadInput::Decode(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    // Needs no test of `ok`: a missing byte reads as 0, which matches neither constant.
    if (r.U8() != kPadMarker || r.U8() != kWireVersion)
        return std::nullopt;
    PadInput input;
    input.horizontal = r.F32();
    input.vertical = r.F32();
    input.presses = r.U8();
    // The Reader lets infinity through for the fight's clock, so the stick axes need their own
    // check for finite values.
    if (!r.ok || !r.AtEnd() || !std::isfinite(input.horizontal) || !std::isfinite(input.vertical) ||
        input.presses >= (1u << kButtonCount))
        return std::nullopt;
    return input;
}

}  // namespace Fight
