/*
 * Turns the helicopter and scenery files into plain structs, checking list lengths, ranges and
 * cross-references while reading. Both loaders take the same path: load the document, require
 * unique names, copy the entries within their limits, then reject whatever was left unread. A
 * fault throws, so a caller gets a complete result or none.
 */
#include "game/data/GameData.h"

#include "engine/data/ContentFolder.h"
#include "engine/data/DataReader.h"

namespace game {

using engine::DataReader;

std::filesystem::path DataFolder() {
    const auto& folder = engine::ContentFolder();
    if (folder.empty())
        throw engine::DataError("no data folder: the platform has not said where the data lives");
    return folder;
}

static std::array<int, 5> PriceTable(const DataReader& r, const char* key) {
    // The least and greatest length are both 5, which is what makes the five fixed indexes below
    // valid. Change the bounds, the indexes and the array size together.
    const auto v = r.Ints(key, 5, 5, 0, 100000000);
    return {v[0], v[1], v[2], v[3], v[4]};
}

std::vector<HelicopterData> LoadHelicopters(const std::filesystem::path& file) {
    const DataReader doc = DataReader::Load(file);
    std::vector<HelicopterData> out;
    const auto entries = doc.Array("helicopters", 1, 32);
    DataReader::RequireUniqueNames(entries);
    for (const DataReader& h : entries) {
        HelicopterData d;
        d.name = h.String("name");
        d.price = h.Int("price", 0, 100000000);
        d.requireLevelToUpgrade = h.Int("requireLevelToUpgrade", 1, 1000);
        d.speedUpgradeCash = PriceTable(h, "speedUpgradeCash");
        d.rotateSpeedUpgradeCash = PriceTable(h, "rotateSpeedUpgradeCash");
        d.heightUpgradeCash = PriceTable(h, "heightUpgradeCash");
        d.colours = h.Colors("colours", 1, 8);
        const DataReader f = h.Object("flight");
        FlightValues& v = d.flight;
        v.mass = f.Float("mass", 0.01f, 1000);
        v.drag = f.Float("drag", 0, 100);
        v.angularDrag = f.Float("angularDrag", 0, 100);
        v.ForwardForce = f.Float("ForwardForce", 0, 1000);
        v.TurnForce = f.Float("TurnForce", 0, 1000);
        v.ForwardTiltForce = f.Float("ForwardTiltForce", 0, 89);
        v.TurnTiltForce = f.Float("TurnTiltForce", 0, 89);
        v.EffectiveHeight = f.Float("EffectiveHeight", 1, 10000);
        v.turnTiltForcePercent = f.Float("turnTiltForcePercent", 0, 10);
        v.gyroX = f.Float("gyroX", 0, 1);
        v.idleAngleMin = f.Float("idleAngleMin", 0, 360);
        v.idleAngleMax = f.Float("idleAngleMax", 0, 360);
        // The two angles are range-checked separately above, and only this line ties them
        // together: 10 and 350 pass, while 350 and 10 fail, as do equal angles. A window that
        // wraps past 360 therefore cannot be written.
        if (v.idleAngleMax <= v.idleAngleMin) f.Fail("idleAngleMax must be above idleAngleMin");
        const DataReader s = h.Object("stats");
        d.statSpeed = s.Int("speed", 0, 100);
        d.statTurning = s.Int("turning", 0, 100);
        d.statAltitude = s.Int("altitude", 0, 100);
        out.push_back(std::move(d));
    }
    // Must stay after the last read, since a field not yet read by then is rejected. A misspelt
    // key thus becomes an error instead of being ignored.
    doc.RejectUnreadFields();
    return out;
}

// The result points into textures, so it is valid only while that vector is unchanged and this
// SceneryData lives. Null means no such name.
const TextureData* SceneryData::FindTexture(const std::string& name) const {
    for (const auto& t : textures)
        if (t.name == name) return &t;
    return nullptr;
}

SceneryData LoadScenery(const std::filesystem::path& file) {
    const DataReader doc = DataReader::Load(file);
    SceneryData d;
    // Exactly 19 skies, like the light colours below, so one level index fits both lists.
    for (const DataReader& s : doc.Array("skies", 19, 19))
        d.skies.push_back({s.ColorAt("top"), s.ColorAt("horizon"), s.ColorAt("bottom")});
    d.lightColours = doc.Colors("lightColours", 19, 19);
    const auto textures = doc.Array("textures", 1, 64);
    DataReader::RequireUniqueNames(textures);
    for (const DataReader& t : textures)
        d.textures.push_back({t.String("name"), t.ColorAt("base"), t.ColorAt("detail")});
    const auto sets = doc.Array("textureSets", 3, 3);
    for (size_t i = 0; i < 3; ++i) {
        TextureSet& ts = d.textureSets[i];
        ts.mountain = sets[i].String("mountain");
        ts.ground = sets[i].String("ground");
        ts.tree = sets[i].String("tree");
        // Relies on d.textures being filled already, so the textures must be read before the sets.
        for (const std::string* name : {&ts.mountain, &ts.ground, &ts.tree})
            if (!d.FindTexture(*name))
                sets[i].Fail("names texture '" + *name + "', which textures does not define");
    }
    doc.RejectUnreadFields();
    return d;
}

}  // namespace game
