/*
 * Reads menus.json into a MenuData, checking ranges and web addresses on the way, and keeps one
 * loaded copy for the rest of the run. Menu code gets that copy through Shared, which loads it on
 * the first call.
 */
#include "game/menus/MenuData.h"

#include <memory>

#include "engine/data/DataReader.h"
#include "game/data/GameData.h"

namespace game {

namespace {

// Equal to LevelSelection::kLevels but defined separately, so the two must change together.
constexpr int kLevelsPerMode = 20;
constexpr int kMaxCash = 1000000000;

std::string WebAddress(const engine::DataReader& web, const char* key) {
    std::string address = web.String(key);
    if (address.rfind("https://", 0) != 0) web.Fail(std::string(key) + ": must be an https:// address");
    return address;
}

}  // namespace

MenuData MenuData::Load(const std::filesystem::path& file) {
    const auto doc = engine::DataReader::Load(file);
    MenuData d;
    d.luckyLevels = doc.Ints("luckyLevels", 0, kLevelsPerMode, 1, kLevelsPerMode);
    for (const engine::DataReader& entry : doc.Array("videoCash", 0, kLevelsPerMode))
        d.videoCash.push_back({entry.Int("offer", 0, kMaxCash), entry.Int("reward", 0, kMaxCash)});
    d.xpFactor = doc.Int("xpFactor", 1, 100000);
    const engine::DataReader web = doc.Object("web");
    d.storePagePrefix = WebAddress(web, "storePagePrefix");
    d.publisherPage = WebAddress(web, "publisherPage");
    d.socialPage = WebAddress(web, "socialPage");
    return d;
}

// Remembers the first outcome either way: data is set once Load has returned, while a DataError
// leaves its text in failure, so later calls throw the same message without reading the file
// again.
const MenuData& MenuData::Shared() {
    static std::unique_ptr<MenuData> data;
    static std::string failure;
    if (data) return *data;
    if (!failure.empty()) throw engine::DataError(failure);
    try {
        data = std::make_unique<MenuData>(Load(DataFolder() / "menus.json"));
    } catch (const engine::DataError& e) {
        failure = e.what();
        throw;
    }
    return *data;
}

std::string CashLabel(int amount) {
    return "Get " + std::to_string(amount) + " CASH";
}

}  // namespace game
