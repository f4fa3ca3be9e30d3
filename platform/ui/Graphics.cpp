/*
 * Keeps pictures in memory, converts them to and from PNG, and resolves shaders and material
 * properties by name. Pixels are floating-point colours in one array, bottom row first, so both
 * PNG directions flip the rows. Shader lookup tries the registered resources first, then registers
 * the shaders of the build list once a run and tries again. Materials hold their values in maps by
 * property name and return a default for a name that was not set.
 */
#include "platform/ui/Graphics.h"

#include <png.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/PngImage.h"

namespace Engine {

// Negative sizes become 0. The pixel array holds exactly width times height entries, which the
// indexing in GetPixel and SetPixel relies on.
Texture2D::Texture2D(int width, int height, TextureFormat format)
    : width_(std::max(0, width)), height_(std::max(0, height)), format_(format) {
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                   Color::White());
}

Color Texture2D::GetPixel(int x, int y) const {
    // Must come before the clamps: with a zero size the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    if (pixels_.empty())
        return Color::Clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color color) {
    // Writes outside the picture are dropped, not clamped as reads are. ReadPixels relies on this
    // to crop a block that overhangs the edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    // A format without alpha keeps its pixels opaque in memory too, so reads agree with what
    // EncodeToPNG writes.
    if (format_ == TextureFormat::RGB24)
        color.a = 1;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = color;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
    if (pixels.size() != pixels_.size())
        throw std::invalid_argument("SetPixels: the number of colours must match the pixel count");
    pixels_ = pixels;
    if (format_ == TextureFormat::RGB24)
        for (auto& p : pixels_)
            p.a = 1;
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
    // Fractions of a pixel are cut off, so a width of 2.9 copies 2 columns. The position of
    // `source` is not used, as the screen is black throughout.
    const int w = static_cast<int>(source.width);
    const int h = static_cast<int>(source.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetPixel(destX + x, destY + y, Color::Black());
}

namespace {
std::uint8_t ToByte(float v) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 128 and 1.0 becomes 255. The clamp comes first
    // because converting a float outside the byte range is undefined.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}
// A string needs no flushing, but passing null would make libpng use its own flush, which treats
// the I/O pointer as a FILE.
void FlushNothing(png_structp) {}

// Failures are reported by the return value, not on the console.
[[noreturn]] void QuietError(png_structp png, png_const_charp) {
    // A libpng error handler must not return; this jumps back to the setjmp in EncodeToPNG.
    png_longjmp(png, 1);
}
void QuietWarning(png_structp, png_const_charp) {}

}  // namespace

namespace {
// Kept apart from the function that calls setjmp, so no local of it can be clobbered.
void WritePngRows(png_structp png, png_infop info, const Texture2D& texture, bool alpha) {
    const int width = texture.width();
    const int height = texture.height();
    const int channels = alpha ? 4 : 3;
    std::vector<png_byte> row(static_cast<std::size_t>(width) * channels);
    // libpng needs this order: header fields, info, the rows from top to bottom, then the end.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // PNG rows run top to bottom; ours start at the bottom.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Color c = texture.GetPixel(x, y);
            png_byte* p = row.data() + static_cast<std::size_t>(x) * channels;
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            if (alpha)
                p[3] = ToByte(c.a);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
}
}  // namespace

std::string Texture2D::EncodeToPNG() const {
    std::string out;
    if (width_ == 0 || height_ == 0)
        return out;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &QuietError, &QuietWarning);
    if (png == nullptr)
        return out;
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 at first; a libpng error during writing comes back here with a nonzero
    // value. Both structs are then freed and an empty string is returned instead of a partial
    // file. `info` is set before the setjmp and not changed until cleanup, so its value is still
    // valid after the jump.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, &AppendBytes, &FlushNothing);
    WritePngRows(png, info, *this, format_ == TextureFormat::RGBA32);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool Texture2D::LoadImage(const std::string& pngBytes) {
    std::optional<PngImage> image = PngImage::Decode(pngBytes);
    if (!image)
        return false;
    const std::size_t w = image->width, h = image->height;
    std::vector<Color> pixels(w * h);
    // PNG rows run top to bottom; ours start at the bottom.
    for (std::size_t y = 0; y < h; ++y) {
        // In a picture 3 rows high, PNG row 0 goes to row 2 and row 2 to row 0.
        const std::size_t target = (h - 1 - y) * w;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint8_t* p = image->rgba.data() + (y * w + x) * 4;
            pixels[target + x] = Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
        }
    }
    // Members change only after decoding and conversion are done, so a failed decode leaves the
    // picture as it was.
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    pixels_ = std::move(pixels);
    return true;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    // The name is read before the pointer is moved from on the next line. A null texture is
    // accepted and leaves the name empty.
    if (texture)
        sprite->name = texture->name;
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Named(std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    return sprite;
}

bool Shader::HasProperty(const std::string& property) const {
    return std::find(properties_.begin(), properties_.end(), property) != properties_.end();
}

namespace {

// Kept in the run's state, so a new run reads the list again.
struct BuildShaders {
    bool listRead = false;
};

std::string Trim(std::string_view s) {
    // Lines are split at the newline alone, so "\r" is trimmed for lists with Windows line ends.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

// Registers every shader the build list names (once a run), so lookups are plain resources.
void ReadBuildList() {
    auto& state = Runtime::Current().RunState<BuildShaders>();
    if (state.listRead)
        return;
    // Set before loading, so a missing list is not looked for again on each failed lookup.
    state.listRead = true;
    const auto list = Resources::LoadText(Shader::kBuildList);
    if (list == nullptr)
        return;
    std::istringstream lines(list->text);
    for (std::string line; std::getline(lines, line);) {
        // Everything from '#' on is a comment and is cut before the colon is searched for. "Glow:
        // _Color _Power # note" gives the name "Glow" and two properties.
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        const auto colon = line.find(':');
        // Without a colon the whole line is the name. Spaces inside a name are kept, while
        // properties are split at whitespace.
        const std::string name = Trim(std::string_view(line).substr(0, colon));
        if (name.empty())
            continue;
        std::vector<std::string> properties;
        if (colon != std::string::npos) {
            std::istringstream words(line.substr(colon + 1));
            for (std::string word; words >> word;)
                properties.push_back(word);
        }
        // A shader already registered under the name wins, and so does the first of two lines with
        // the same name. This keeps pointers handed out earlier the same as later results.
        if (Resources::Load<Shader>(name) == nullptr)
            Resources::Register<Shader>(name,
                                        std::make_shared<Shader>(name, std::move(properties)));
    }
}

}  // namespace

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    if (auto found = Resources::Load<Shader>(name))
        return found;
    ReadBuildList();
    return Resources::Load<Shader>(name);
}

float Material::GetFloat(const std::string& property) const {
    // find, unlike operator[], adds no entry for a property that is only read.
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    if (it != colors_.end())
        return it->second;
    // `color` answers for "_Color" only while SetColor has stored no value under that name.
    return property == "_Color" ? color : Color::Clear();
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture) {
    // Stored in the member, not the map, so that access by name and through `mainTexture` see the
    // same texture.
    if (property == "_MainTex")
        mainTexture = std::move(texture);
    else
        textures_[property] = std::move(texture);
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& property) const {
    if (property == "_MainTex")
        return mainTexture;
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

Vector2 Material::GetTextureScale(const std::string& property) const {
    auto it = scales_.find(property);
    // Scale 1 and, below, offset 0 leave texture coordinates unchanged. "_MainTex" needs no
    // special case here, since the main texture accessors use the same maps.
    return it == scales_.end() ? Vector2{1, 1} : it->second;
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
    auto it = offsets_.find(property);
    return it == offsets_.end() ? Vector2{0, 0} : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    // Asks the shader, not the stored values: a property that was set but not declared gives
    // false, as does a material without a shader.
    return shader != nullptr && shader->HasProperty(property);
}

}  // namespace Engine
