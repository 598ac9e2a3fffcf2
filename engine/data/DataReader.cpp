#include "engine/data/DataReader.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>

namespace engine {

DataReader DataReader::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw DataError(fmt::format("{}: cannot open the file", file.string()));
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(fmt::format("{}: not valid JSON: {}", file.string(), e.what()));
    }
    return FromJson(std::move(doc), file.string());
}

DataReader DataReader::FromJson(nlohmann::json doc, std::string file) {
    auto root = std::make_shared<const nlohmann::json>(std::move(doc));
    const nlohmann::json* node = root.get();
    DataReader r(std::move(root), node, std::move(file), "");
    if (!r.node_->is_object()) r.Fail("the top level must be an object");
    return r;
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

DataReader DataReader::Child(const nlohmann::json& node, std::string path) const {
    return DataReader(root_, &node, file_, std::move(path));
}

bool DataReader::Has(const char* key) const {
    return node_->is_object() && node_->contains(key);
}

const nlohmann::json& DataReader::Field(const char* key) const {
    if (!node_->is_object()) Fail("must be an object");
    auto it = node_->find(key);
    if (it == node_->end()) FailAt(key, "missing");
    return *it;
}

namespace {

[[noreturn]] void Throw(const std::string& where, const std::string& message) {
    throw DataError(fmt::format("{}: {}", where, message));
}

int CheckInt(const nlohmann::json& v, const std::string& where, int min, int max) {
    if (!v.is_number_integer()) Throw(where, fmt::format("must be a whole number (got {})", v.dump()));
    const auto n = v.get<long long>();
    if (n < min || n > max) Throw(where, fmt::format("must be between {} and {} (got {})", min, max, n));
    return static_cast<int>(n);
}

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

bool DataReader::Bool(const char* key) const {
    const auto& v = Field(key);
    if (!v.is_boolean()) FailAt(key, fmt::format("must be true or false (got {})", v.dump()));
    return v.get<bool>();
}

std::string DataReader::String(const char* key, bool allowEmpty) const {
    return CheckString(Field(key), file_ + ": " + PathOf(key), allowEmpty);
}

Vec3 DataReader::Vec3At(const char* key) const {
    const auto& v = Field(key);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        FailAt(key, fmt::format("must be [x, y, z] (got {})", v.dump()));
    Vec3 out(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z))
        FailAt(key, "must be finite");
    return out;
}

namespace {

Color CheckColor(const nlohmann::json& v, const std::string& where) {
    const std::string s = CheckString(v, where, false);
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

std::vector<Color> DataReader::Colors(const char* key, size_t minCount, size_t maxCount) const {
    std::vector<Color> out;
    for (const DataReader& e : Array(key, minCount, maxCount)) out.push_back(CheckColor(e.json(), e.Where()));
    return out;
}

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

std::vector<std::string> DataReader::Strings(const char* key, size_t minCount, size_t maxCount) const {
    std::vector<std::string> out;
    for (const DataReader& e : Array(key, minCount, maxCount))
        out.push_back(CheckString(e.json(), e.Where(), true));
    return out;
}

int DataReader::IntOr(const char* key, int fallback, int min, int max) const {
    return Has(key) ? Int(key, min, max) : fallback;
}
float DataReader::FloatOr(const char* key, float fallback, float min, float max) const {
    return Has(key) ? Float(key, min, max) : fallback;
}
bool DataReader::BoolOr(const char* key, bool fallback) const {
    return Has(key) ? Bool(key) : fallback;
}
std::string DataReader::StringOr(const char* key, std::string fallback) const {
    return Has(key) ? String(key, true) : fallback;
}

}  // namespace engine
