#pragma once
// The menu scene's designer data (data/menus.json): lucky levels, the hangar's cash by video, the
// rank growth and the web addresses the menus open. Helicopter prices and upgrade tables come with
// the helicopters (data/helicopters.json).
#include <filesystem>
#include <string>
#include <vector>

namespace game {

struct VideoCash {
    /// "Get <offer> CASH" when the hangar starts; "Get <reward> CASH" once a video has paid.
    int offer = 0;
    int reward = 0;
};

struct MenuData {
    std::vector<int> luckyLevels;
    /// Entry i is selected level i + 1; levels past the table get no offer and no pay.
    std::vector<VideoCash> videoCash;
    int xpFactor = 124;
    std::string storePagePrefix;
    std::string publisherPage;
    std::string socialPage;

    /// Throws engine::DataError naming the file and the field.
    static MenuData Load(const std::filesystem::path& file);
    /// menus.json of DataFolder(), loaded on first use; throws again on every call when bad.
    static const MenuData& Shared();
};

/// "Get " + amount + " CASH", the hangar's offer and reward labels.
std::string CashLabel(int amount);

}  // namespace game
