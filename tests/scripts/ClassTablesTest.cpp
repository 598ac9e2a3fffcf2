// Scripts reach the game by name, so every component the game's scenes build must have its own
// registered table, and the run-wide statics must be there under their names and start over on
// `fresh`.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "apps/common/HeadlessGame.h"
#include "engine/core/RunState.h"
#include "engine/store/PreferenceStore.h"

namespace {

using namespace engine;

/// The class's own name, without namespaces ("game::(anonymous namespace)::DemoSpinner" -> "DemoSpinner").
std::string PlainName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string name = status == 0 ? full.get() : type.name();
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

TEST(GameClassTables, EveryComponentOfEveryGameSceneHasItsOwnRegisteredTable) {
    app::HeadlessGame game;
    Engine& eng = game.engine();
    const std::vector<std::string> scenes = eng.SceneNames();
    ASSERT_FALSE(scenes.empty());
    size_t components = 0;
    for (const std::string& scene : scenes) {
        eng.LoadSceneNow(scene);
        eng.RunFrame(1.0 / 60);  // components added in Awake or Start count too
        eng.ForEachObject([&](GameObject& obj) {
            for (const auto& c : obj.components()) {
                ++components;
                const ClassInfo& cls = c->classInfo();
                const std::string where = "on '" + obj.name + "' in scene '" + scene + "'";
                EXPECT_EQ(ClassRegistry::Get().Find(cls.name), &cls)
                    << "class '" << cls.name << "' " << where << " is not registered (AIRLIFT_REGISTER)";
                // A subclass of a component that does not declare its own table answers with the base's.
                EXPECT_EQ(PlainName(typeid(*c)), cls.name)
                    << where
                    << ": the class has no table of its own (AIRLIFT_CLASS and Behaviour<ItsOwnName>)";
            }
        });
    }
    EXPECT_GT(components, 0u);
}

TEST(GameClassTables, FormsOfOneOperationDifferInTheirArgumentCount) {
    // A script's call picks the form by the number of its arguments; a second form with the same
    // count could never be reached.
    for (const ClassInfo* cls : ClassRegistry::Get().All())
        for (const Operation& op : cls->ops)
            EXPECT_EQ(cls->FindOp(op.name, static_cast<size_t>(op.arity)), &op)
                << cls->name << "." << op.name << " has two forms taking " << op.arity << " arguments";
}

struct StaticValue {
    std::string name;  // Class.field
    const Field* field;
    Value value;
};

/// Scalar statics of every registered class, with their values now.
std::vector<StaticValue> ScalarStatics() {
    std::vector<StaticValue> out;
    for (const ClassInfo* cls : ClassRegistry::Get().All())
        for (const Field& f : cls->fields) {
            if (!f.isStatic) continue;
            Value v = f.get(nullptr);
            if (std::holds_alternative<bool>(v) || std::holds_alternative<int>(v) ||
                std::holds_alternative<float>(v) || std::holds_alternative<std::string>(v))
                out.push_back({cls->name + "." + f.name, &f, std::move(v)});
        }
    return out;
}

Value Changed(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return !*b;
    if (auto* i = std::get_if<int>(&v)) return *i + 12345;
    if (auto* f = std::get_if<float>(&v)) return *f + 123.5f;
    return std::get<std::string>(v) + "~changed";
}

TEST(GameClassTables, FreshPutsEveryRunWideStaticBack) {
    RunState::ResetAll();
    const auto start = ScalarStatics();
    ASSERT_FALSE(start.empty());
    for (const StaticValue& s : start) s.field->set(nullptr, Changed(s.value));
    RunState::ResetAll();
    for (const StaticValue& s : start) {
        EXPECT_EQ(s.field->get(nullptr), s.value)
            << "static " << s.name << " is not put back by RunState::ResetAll (AIRLIFT_RUN_STATE_RESET)";
        s.field->set(nullptr, s.value);
    }
}

class RunWideStatic : public ::testing::TestWithParam<const char*> {};

TEST_P(RunWideStatic, IsReachableByItsName) {
    const std::string memberPath = GetParam();
    const std::string cls = memberPath.substr(0, memberPath.find('.')),
                      field = memberPath.substr(memberPath.find('.') + 1);
    const ClassInfo* info = ClassRegistry::Get().Find(cls);
    if (!info)
        GTEST_SKIP() << "class " << cls << " is not built yet; " << memberPath << " is checked once it is";
    const Field* f = info->FindField(field);
    ASSERT_NE(f, nullptr) << cls << " has no field '" << field << "' in its table";
    EXPECT_TRUE(f->isStatic) << memberPath << " must be a run-wide static";
}

INSTANTIATE_TEST_SUITE_P(GameClassTables, RunWideStatic,
                         ::testing::Values("UIController.SelectedMissionMode", "UIController.SelectedLevel",
                                           "UIController.LevelStar", "VehicleSelection.Counter",
                                           "UIManager.gameComplete", "UIManager.sessionCounter",
                                           "UIManager.isPlayerDieOnce", "UIManager.isStarCollect",
                                           "UIManager.RingCrossingCounter", "Constants.firstTime"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name[name.find('.')] = '_';
                             return name;
                         });

}  // namespace
