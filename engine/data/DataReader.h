#pragma once
// Reading designer data files with messages that name the file and the field.
//
//   auto doc = DataReader::Load("data/levels.json");        // throws DataError on a bad file
//   for (DataReader level : doc.Array("levels", 40, 40)) {
//       float time = level.Float("time", 1, 3600);          // "data/levels.json: levels[3].time: ..."
//   }
//
// Loading happens once at start-up, so exceptions are fine here; the app turns a DataError into a
// clear message and a clean exit. A file may not repeat a key in one object, and every field it holds
// must be one the loader reads (RejectUnreadFields), so a misspelt optional field fails instead of
// quietly leaving its default; "about" is a note for people and allowed anywhere.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class DataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class DataReader {
  public:
    /// Parses a JSON file; a missing file, a folder, a syntax error, a repeated key or a number
    /// beyond double range throws DataError naming the file (and the field where there is one).
    static DataReader Load(const std::filesystem::path& file);
    /// Wraps parsed JSON (tests, embedded data); `file` names it in messages.
    static DataReader FromJson(nlohmann::json doc, std::string file);

    int Int(const char* key, int min, int max) const;
    float Float(const char* key, float min, float max) const;
    bool Bool(const char* key) const;
    std::string String(const char* key, bool allowEmpty = false) const;
    Vec3 Vec3At(const char* key) const;
    /// "#rrggbb" or "#rrggbbaa".
    Color ColorAt(const char* key) const;
    std::vector<int> Ints(const char* key, size_t minCount, size_t maxCount, int min, int max) const;
    std::vector<float> Floats(const char* key, size_t minCount, size_t maxCount, float min, float max) const;
    std::vector<std::string> Strings(const char* key, size_t minCount, size_t maxCount) const;
    std::vector<Color> Colors(const char* key, size_t minCount, size_t maxCount) const;

    bool Has(const char* key) const;
    /// Optional fields: the fallback when absent, validated like the required form when present.
    int IntOr(const char* key, int fallback, int min, int max) const;
    float FloatOr(const char* key, float fallback, float min, float max) const;
    bool BoolOr(const char* key, bool fallback) const;
    std::string StringOr(const char* key, std::string fallback) const;

    DataReader Object(const char* key) const;
    /// Elements of an array field, each a reader with its index in the path.
    std::vector<DataReader> Array(const char* key, size_t minCount, size_t maxCount) const;

    /// Throws a DataError naming the first field under this node that no read has asked for
    /// (documentation "about" texts aside). Loaders call it on the document once they are done.
    void RejectUnreadFields() const;
    /// Throws a DataError when two entries carry the same text in `key` (entries[i].String(key)).
    static void RequireUniqueNames(const std::vector<DataReader>& entries, const char* key = "name");

    /// Throws a DataError for this node ("file: path: message").
    [[noreturn]] void Fail(const std::string& message) const;
    /// "file: path" of this node.
    std::string Where() const;
    const nlohmann::json& json() const { return *node_; }

  private:
    struct Document {
        nlohmann::json root;
        /// Nodes some read has asked for, so RejectUnreadFields can find the ones none did.
        std::unordered_set<const nlohmann::json*> read;
    };
    DataReader(std::shared_ptr<Document> doc, const nlohmann::json* node, std::string file, std::string path)
        : root_(std::move(doc)), node_(node), file_(std::move(file)), path_(std::move(path)) {}
    const nlohmann::json& Field(const char* key) const;
    DataReader Child(const nlohmann::json& node, std::string path) const;
    std::string PathOf(const char* key) const;
    [[noreturn]] void FailAt(const char* key, const std::string& message) const;

    /// One step of the way down to a node: a key, or an index when key is null. The path text is
    /// only put together for the message of a field that fails.
    struct Step {
        const Step* up;
        const std::string* key;
        size_t index;
    };
    void RejectUnread(const nlohmann::json& node, const Step* at) const;
    std::string PathText(const Step* at) const;

    std::shared_ptr<Document> root_;  // keeps node_ alive
    const nlohmann::json* node_;
    std::string file_;
    std::string path_;
};

}  // namespace engine
