#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "services/storage/RecordXml.h"

namespace TesmaroSystem {

class Record;

// A stored record type taken at run time: its name, a fresh record, and its XML form.
// An empty descriptor (default constructed) names no type.
class RecordType {
public:
    RecordType() = default;

    template <XmlRecordType T>
    static RecordType Of() {
        return RecordType(&kOps<T>);
    }

    bool IsSet() const { return ops_ != nullptr; }
    explicit operator bool() const { return IsSet(); }
    template <XmlRecordType T>
    bool Is() const {
        return ops_ == &kOps<T>;
    }

    // Root element name ("SavedData") and the name used in log lines.
    std::string_view Name() const;
    std::string_view FullName() const;

    // A freshly constructed record of this type.
    Record Make() const;
    // Throws std::invalid_argument for an empty descriptor or a record of another type or
    // without a value, XmlRecordError when the record cannot be written.
    std::vector<std::uint8_t> Write(const Record& record) const;
    // Throws std::invalid_argument for an empty descriptor, XmlRecordError for a document that
    // is not a record of this type.
    Record Read(std::span<const std::uint8_t> bytes) const;

    friend bool operator==(const RecordType&, const RecordType&) = default;

private:
    struct Ops {
        std::string_view name;
        std::string_view fullName;
        std::shared_ptr<void> (*make)();
        std::vector<std::uint8_t> (*write)(const void* record);
        std::shared_ptr<void> (*read)(std::span<const std::uint8_t> bytes);
    };

    template <XmlRecordType T>
    static inline const Ops kOps{
        T::kTypeName,
        RecordFullName<T>(),
        [] { return std::shared_ptr<void>(std::make_shared<T>()); },
        [](const void* record) { return WriteRecordXml(*static_cast<const T*>(record)); },
        [](std::span<const std::uint8_t> bytes) {
            return std::shared_ptr<void>(std::make_shared<T>(ReadRecordXml<T>(bytes)));
        },
    };

    explicit RecordType(const Ops* ops) : ops_(ops) {}
    void Require() const;

    const Ops* ops_ = nullptr;
};

// A record of some stored type, or null. Copies share the record, as stored records are
// changed in place by whoever holds them.
class Record {
public:
    Record() = default;
    template <XmlRecordType T>
    explicit Record(std::shared_ptr<T> value)
        : type_(RecordType::Of<T>()), value_(std::move(value)) {}
    template <XmlRecordType T>
    static Record Of(T value) {
        return Record(std::make_shared<T>(std::move(value)));
    }

    RecordType Type() const { return type_; }
    bool HasValue() const { return value_ != nullptr; }
    explicit operator bool() const { return HasValue(); }

    // The record when it holds a T, else null.
    template <XmlRecordType T>
    T* As() const {
        return type_.Is<T>() ? static_cast<T*>(value_.get()) : nullptr;
    }
    template <XmlRecordType T>
    std::shared_ptr<T> Share() const {
        return type_.Is<T>() ? std::static_pointer_cast<T>(value_) : nullptr;
    }
    const void* Get() const { return value_.get(); }

private:
    friend class RecordType;
    Record(RecordType type, std::shared_ptr<void> value) : type_(type), value_(std::move(value)) {}

    RecordType type_;
    std::shared_ptr<void> value_;
};

}  // namespace TesmaroSystem
