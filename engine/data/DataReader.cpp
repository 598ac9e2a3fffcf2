/*
 * Loads JSON into a shared document and hands out light readers, each pointing at one node and
 * carrying the path text its messages need. Load checks the file, parses it through a strict SAX
 * builder and passes the tree to FromJson; from there Object and Array make child readers that
 * share the document. Keyed reads go through Field, which records the node as read before its type
 * and range are checked. RejectUnreadFields relies on that record, so it must run after the loader
 * has made its reads, optional ones included. Failures leave as DataError with file and path.
 */
#include "engine/data/DataReader.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>

namespace engine {

namespace {

/// The largest designer file read; the shipped ones are a few tens of kilobytes.
constexpr uintmax_t kLargestFile = 16u << 20;

// Builds the document like the library's own parser, but refuses a key repeated in one object (the
// library keeps the last value) and keeps the path of what it is reading for its messages.
class StrictBuilder final : public nlohmann::json_sax<nlohmann::json> {
  public:
    // Complete only when parsing succeeded; after a refusal it holds the part built so far.
    nlohmann::json root;
    std::string error;

    bool null() override { return Add(nullptr); }
    bool boolean(bool v) override { return Add(v); }
    bool number_integer(number_integer_t v) override { return Add(v); }
    bool number_unsigned(number_unsigned_t v) override { return Add(v); }
    bool number_float(number_float_t v, const string_t& text) override {
        // Stops an infinite value from entering the tree, where later range checks would report it
        // less clearly.
        if (!std::isfinite(v)) return Fail(fmt::format("{}: the number {} is out of range", Path(), text));
        return Add(v);
    }
    bool string(string_t& v) override { return Add(std::move(v)); }
    bool binary(binary_t&) override { return Fail(fmt::format("{}: binary values are not JSON", Path())); }
    bool start_object(std::size_t) override { return Open(nlohmann::json::object()); }
    // The open object is on top of the stack here, since the parser reports keys only inside one.
    // The key is kept until its value arrives, because SAX delivers the two as separate events.
    bool key(string_t& k) override {
        if (stack_.back().node->contains(k))
            return Fail(fmt::format("{}: the key \"{}\" appears twice", Path(k), k));
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(nlohmann::json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        // Out-of-range numbers come here too (the library's 406), named by where they stand.
        if (error.empty()) error = stack_.empty() ? e.what() : fmt::format("{}: {}", Path(), e.what());
        return false;
    }

  private:
    // An open container and its path. The pointer stays valid while the level is open: its parent
    // gains no further element until this one closes, so a parent array cannot reallocate under
    // it.
    struct Level {
        nlohmann::json* node;
        std::string path;
    };

    // Keeps the first message, and the false it returns makes the parser stop.
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
    /// The path of the value about to be added (or of `key` inside the open object).
    std::string Path(const std::string& key) const {
        const std::string& base = stack_.back().path;
        return base.empty() ? key : base + "." + key;
    }
    // For an array the next index equals its current size: with three elements already in
    // "levels", the value being read is "levels[3]".
    std::string Path() const {
        if (stack_.empty()) return "top level";
        const Level& top = stack_.back();
        if (top.node->is_array()) return fmt::format("{}[{}]", top.path, top.node->size());
        return Path(key_);
    }
    // Puts the value at the root, at the end of the open array or under the pending key, and
    // returns its address in the tree so Open can descend into it.
    nlohmann::json* Place(nlohmann::json value) {
        if (stack_.empty()) {
            root = std::move(value);
            return &root;
        }
        nlohmann::json& top = *stack_.back().node;
        if (top.is_array()) {
            top.push_back(std::move(value));
            return &top.back();
        }
        return &(top[key_] = std::move(value));
    }
    template <class T>
    bool Add(T&& value) {
        Place(nlohmann::json(std::forward<T>(value)));
        return true;
    }
    bool Open(nlohmann::json container) {
        // Taken before Place: once the container is in its parent array, the size has grown and
        // the path would name the next index.
        std::string path = stack_.empty() ? std::string() : Path();
        stack_.push_back({Place(std::move(container)), std::move(path)});
        return true;
    }
    // Dropping the level makes the parent current again; an array takes its next element, an
    // object waits for its next key.
    bool Close() {
        stack_.pop_back();
        return true;
    }

    std::vector<Level> stack_;
    std::string key_;
};

}  // namespace

// Rejects unsuitable paths before opening them, then parses the whole text in memory. A missing
// file passes the kind and size checks and is reported when the stream fails to open.
DataReader DataReader::Load(const std::filesystem::path& file) {
    // With an error code, status reports a failure through its result instead of throwing a
    // filesystem_error that callers expecting DataError would not catch.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::is_directory(status))
        throw DataError(fmt::format("{}: is a folder, not a data file", file.string()));
    // A device or a pipe could feed the reader without end.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw DataError(fmt::format("{}: is not a regular file", file.string()));
    // The limit is 16777216 bytes, and a file of exactly that size is accepted.
    if (std::filesystem::exists(status) && std::filesystem::file_size(file, ec) > kLargestFile)
        throw DataError(fmt::format("{}: is larger than {} bytes", file.string(), kLargestFile));
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(fmt::format("{}: cannot open the file", file.string()));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw DataError(fmt::format("{}: cannot read the file", file.string()));
    StrictBuilder builder;
    bool ok = false;
    try {
        // Returns false once a builder callback does, with the reason left in `error`. Exceptions
        // the library throws are folded into the same field, so both ways of failing end in one
        // DataError.
        ok = nlohmann::json::sax_parse(text, &builder);
    } catch (const nlohmann::json::exception& e) {
        builder.error = e.what();
    }
    if (!ok || !builder.error.empty())
        throw DataError(fmt::format("{}: not valid JSON: {}", file.string(),
                                    builder.error.empty() ? "unreadable" : builder.error));
    return FromJson(std::move(builder.root), file.string());
}

DataReader DataReader::FromJson(nlohmann::json doc, std::string file) {
    auto root = std::make_shared<Document>();
    root->root = std::move(doc);
    // The Document lives on the heap, so this address stays good when the shared pointer moves
    // into the reader. It has to be taken first, because `root` is empty after the move.
    const nlohmann::json* node = &root->root;
    DataReader r(std::move(root), node, std::move(file), "");
    if (!r.node_->is_object()) r.Fail("the top level must be an object");
    return r;
}

// Starts from this reader's node with no steps, so paths in messages begin with the reader's own
// path.
void DataReader::RejectUnreadFields() const {
    RejectUnread(*node_, nullptr);
}

// Walks depth first and checks a field before its contents. Reading an object marks only that
// object, so its fields must be read too. Array elements are not checked themselves, but objects
// inside them are.
void DataReader::RejectUnread(const nlohmann::json& node, const Step* at) const {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            // Only a text is exempt; an "about" holding an object or a number must be read like
            // another field.
            if (it.key() == "about" && it->is_string()) continue;
            // Steps live on the call stack and link to the caller's step, which outlives the
            // recursive call. No path text is built unless a field fails.
            const Step step{at, &it.key(), 0};
            if (!root_->read.contains(&*it))
                throw DataError(fmt::format("{}: {}: unknown field (misspelt, or not used here)", file_,
                                            PathText(&step)));
            RejectUnread(*it, &step);
        }
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) {
            const Step step{at, nullptr, i};
            RejectUnread(node[i], &step);
        }
    }
}

// Recurses to the top and adds one part on the way back: the steps "levels", 3, "time" under an
// empty path give "levels[3].time".
std::string DataReader::PathText(const Step* at) const {
    if (!at) return path_;
    const std::string up = PathText(at->up);
    if (!at->key) return fmt::format("{}[{}]", up, at->index);
    return up.empty() ? *at->key : up + "." + *at->key;
}

// Compares each entry with those before it, so cost grows with the square of the count. The String
// calls also mark the field as read and throw if it is missing, empty or not a text. If entries 0
// and 2 share a name, the message points at entry 2 and cites entry 0.
void DataReader::RequireUniqueNames(const std::vector<DataReader>& entries, const char* key) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string name = entries[i].String(key);
        for (size_t j = 0; j < i; ++j)
            if (entries[j].String(key) == name)
                throw DataError(fmt::format("{}: {}: \"{}\" is already the {} of {}", entries[i].file_,
                                            entries[i].PathOf(key), name, key, entries[j].path_));
    }
}

std::string DataReader::Where() const {
    return path_.empty() ? file_ : fmt::format("{}: {}", file_, path_);
}

void DataReader::Fail(const std::string& message) const {
    throw DataError(fmt::format("{}: {}", Where(), message));
}

std::string DataReader::PathOf(const char* key) const {
    return path_.empty() ? key : path_ + "." + key;
}

void DataReader::FailAt(const char* key, const std::string& message) const {
    throw DataError(fmt::format("{}: {}: {}", file_, PathOf(key), message));
}

// Shares ownership of the document, so a child may outlive the reader it came from.
DataReader DataReader::Child(const nlohmann::json& node, std::string path) const {
    return DataReader(root_, &node, file_, std::move(path));
}

// Does not mark the field as read, so testing for a field without reading it still leaves it to be
// rejected. A key holding null counts as present.
bool DataReader::Has(const char* key) const {
    return node_->is_object() && node_->contains(key);
}

// Marks by node address, which identifies a field only while the tree stays unmodified; changing
// the document after wrapping could leave stale entries in the set.
const nlohmann::json& DataReader::Field(const char* key) const {
    if (!node_->is_object()) Fail("must be an object");
    auto it = node_->find(key);
    if (it == node_->end()) FailAt(key, "missing");
    root_->read.insert(&*it);
    return *it;
}

namespace {

[[noreturn]] void Throw(const std::string& where, const std::string& message) {
    throw DataError(fmt::format("{}: {}", where, message));
}

// Both bounds are inclusive, and 3.0 is refused because JSON stores it as a float. Without the
// unsigned test, 18446744073709551615 would typically read as -1 and could pass a range that
// allows negatives.
int CheckInt(const nlohmann::json& v, const std::string& where, int min, int max) {
    if (!v.is_number_integer()) Throw(where, fmt::format("must be a whole number (got {})", v.dump()));
    // Above the signed range a whole number is stored unsigned; read as signed it would wrap.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(max))
        Throw(where, fmt::format("must be between {} and {} (got {})", min, max, v.dump()));
    const auto n = v.get<long long>();
    if (n < min || n > max) Throw(where, fmt::format("must be between {} and {} (got {})", min, max, n));
    return static_cast<int>(n);
}

// Accepts whole numbers too. The range is tested on the double, before narrowing, so a huge value
// is refused rather than turned into infinity.
float CheckFloat(const nlohmann::json& v, const std::string& where, float min, float max) {
    if (!v.is_number()) Throw(where, fmt::format("must be a number (got {})", v.dump()));
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < min || d > max)
        Throw(where, fmt::format("must be between {} and {} (got {})", min, max, d));
    return static_cast<float>(d);
}

std::string CheckString(const nlohmann::json& v, const std::string& where, bool allowEmpty) {
    if (!v.is_string()) Throw(where, fmt::format("must be a text (got {})", v.dump()));
    auto s = v.get<std::string>();
    if (s.empty() && !allowEmpty) Throw(where, "must not be empty");
    return s;
}

}  // namespace

int DataReader::Int(const char* key, int min, int max) const {
    return CheckInt(Field(key), file_ + ": " + PathOf(key), min, max);
}

float DataReader::Float(const char* key, float min, float max) const {
    return CheckFloat(Field(key), file_ + ": " + PathOf(key), min, max);
}

// Numbers are not taken as flags: 0 and 1 fail.
bool DataReader::Bool(const char* key) const {
    const auto& v = Field(key);
    if (!v.is_boolean()) FailAt(key, fmt::format("must be true or false (got {})", v.dump()));
    return v.get<bool>();
}

std::string DataReader::String(const char* key, bool allowEmpty) const {
    return CheckString(Field(key), file_ + ": " + PathOf(key), allowEmpty);
}

// Needs exactly three numbers; the components have no range beyond what a float can hold.
Vec3 DataReader::Vec3At(const char* key) const {
    const auto& v = Field(key);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        FailAt(key, fmt::format("must be [x, y, z] (got {})", v.dump()));
    float xyz[3];
    for (size_t i = 0; i < 3; ++i) {
        const double d = v[i].get<double>();
        // Checked as a double: a value beyond float range has no float to become.
        if (!(std::abs(d) <= std::numeric_limits<float>::max())) FailAt(key, "must be finite");
        xyz[i] = static_cast<float>(d);
    }
    return Vec3(xyz[0], xyz[1], xyz[2]);
}

namespace {

// Reads two hex digits per channel, either case, and scales to 0..1: "#33aa55" gives 51, 170 and
// 85, so about 0.2, 0.667 and 0.333, with alpha 1 because no fourth pair is present.
Color CheckColor(const nlohmann::json& v, const std::string& where) {
    const std::string s = CheckString(v, where, false);
    // Always throws, so the code after a call to it never runs with a malformed text; the length
    // test must come first to keep hex() inside the string.
    const auto bad = [&] { Throw(where, fmt::format("must be a colour like \"#33aa55\" (got \"{}\")", s)); };
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') bad();
    auto hex = [&](size_t at) {
        int value = 0;
        for (size_t i = at; i < at + 2; ++i) {
            const char c = s[i];
            value *= 16;
            if (c >= '0' && c <= '9')
                value += c - '0';
            else if (c >= 'a' && c <= 'f')
                value += c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                value += c - 'A' + 10;
            else
                bad();
        }
        return static_cast<float>(value) / 255.f;
    };
    return Color{hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.f};
}

}  // namespace

Color DataReader::ColorAt(const char* key) const {
    return CheckColor(Field(key), file_ + ": " + PathOf(key));
}

// Elements are checked through their own readers, so a bad entry is named by index, such as
// "colors[2]".
std::vector<Color> DataReader::Colors(const char* key, size_t minCount, size_t maxCount) const {
    std::vector<Color> out;
    for (const DataReader& e : Array(key, minCount, maxCount)) out.push_back(CheckColor(e.json(), e.Where()));
    return out;
}

// Both count bounds are inclusive, and an empty list passes when minCount is 0. Only the array is
// marked as read; fields inside its elements still need reading.
std::vector<DataReader> DataReader::Array(const char* key, size_t minCount, size_t maxCount) const {
    const auto& v = Field(key);
    if (!v.is_array()) FailAt(key, fmt::format("must be a list (got {})", v.dump()));
    if (v.size() < minCount || v.size() > maxCount) {
        if (minCount == maxCount)
            FailAt(key, fmt::format("must have {} entries (has {})", minCount, v.size()));
        FailAt(key, fmt::format("must have {} to {} entries (has {})", minCount, maxCount, v.size()));
    }
    std::vector<DataReader> out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) out.push_back(Child(v[i], fmt::format("{}[{}]", PathOf(key), i)));
    return out;
}

DataReader DataReader::Object(const char* key) const {
    const auto& v = Field(key);
    if (!v.is_object()) FailAt(key, "must be an object");
    return Child(v, PathOf(key));
}

std::vector<int> DataReader::Ints(const char* key, size_t minCount, size_t maxCount, int min, int max) const {
    std::vector<int> out;
    for (const DataReader& e : Array(key, minCount, maxCount))
        out.push_back(CheckInt(e.json(), e.Where(), min, max));
    return out;
}

std::vector<float> DataReader::Floats(const char* key, size_t minCount, size_t maxCount, float min,
                                      float max) const {
    std::vector<float> out;
    for (const DataReader& e : Array(key, minCount, maxCount))
        out.push_back(CheckFloat(e.json(), e.Where(), min, max));
    return out;
}

// Empty texts are allowed here, while String refuses them by default.
std::vector<std::string> DataReader::Strings(const char* key, size_t minCount, size_t maxCount) const {
    std::vector<std::string> out;
    for (const DataReader& e : Array(key, minCount, maxCount))
        out.push_back(CheckString(e.json(), e.Where(), true));
    return out;
}

// The fallback is returned as it is, without a range check; a present but invalid value throws
// rather than falling back.
int DataReader::IntOr(const char* key, int fallback, int min, int max) const {
    return Has(key) ? Int(key, min, max) : fallback;
}
float DataReader::FloatOr(const char* key, float fallback, float min, float max) const {
    return Has(key) ? Float(key, min, max) : fallback;
}
bool DataReader::BoolOr(const char* key, bool fallback) const {
    return Has(key) ? Bool(key) : fallback;
}
// A present empty text is kept and does not trigger the fallback.
std::string DataReader::StringOr(const char* key, std::string fallback) const {
    return Has(key) ? String(key, true) : fallback;
}

}  // namespace engine
