/*
 * Checks list-valued fields reached through the class table: setting and reading them by name, and
 * remapping them when an object tree is copied. Chain registers its two lists in Describe, which
 * lets FindField return an accessor that converts between the general Value and the typed vector.
 * Gate and Other are empty classes that differ in type alone, to show which components a typed
 * list accepts.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

using namespace engine;

class Gate : public Behaviour<Gate> {
    AIRLIFT_CLASS(Gate)
};

class Other : public Behaviour<Other> {
    AIRLIFT_CLASS(Other)
};

/// Holds a typed list of components and a list of texts as designer data.
class Chain : public Behaviour<Chain> {
    AIRLIFT_CLASS(Chain)
  public:
    std::vector<Gate*> gates;
    std::vector<std::string> lines;
    static void Describe(ClassBuilder<Chain>& c) {
        c.Field("gates", &Chain::gates).Field("lines", &Chain::lines);
    }
};

TEST(ListField, TypedComponentListSetsAndRefusesOtherClasses) {
    Engine eng;
    GameObject& a = eng.CreateObject("A");
    Gate& g1 = a.AddComponent<Gate>();
    Other& o = a.AddComponent<Other>();
    Chain& chain = a.AddComponent<Chain>();
    const Field* f = ClassOf<Chain>().FindField("gates");
    ASSERT_NE(f, nullptr);

    // A null entry is accepted and keeps its place, so the list still has two elements.
    EXPECT_TRUE(f->set(&chain, Value(ComponentList{&g1, nullptr})));
    ASSERT_EQ(chain.gates.size(), 2u);
    EXPECT_EQ(chain.gates[0], &g1);
    EXPECT_EQ(chain.gates[1], nullptr);
    EXPECT_EQ(std::get<ComponentList>(f->get(&chain)), (ComponentList{&g1, nullptr}));

    // Other is not a Gate, so set returns false and the earlier two entries remain.
    EXPECT_FALSE(f->set(&chain, Value(ComponentList{&o})));
    EXPECT_EQ(chain.gates.size(), 2u) << "a refused list leaves the field as it was";

    const Field* lines = ClassOf<Chain>().FindField("lines");
    ASSERT_NE(lines, nullptr);
    EXPECT_TRUE(lines->set(&chain, Value(StringList{"one", "two"})));
    EXPECT_EQ(chain.lines, (std::vector<std::string>{"one", "two"}));
}

TEST(ListField, InstantiatePointsCopiedListsAtTheCopies) {
    Engine eng;
    GameObject& root = eng.CreateObject("Root");
    Gate& inside = eng.CreateObject("In", &root).AddComponent<Gate>();
    Gate& outside = eng.CreateObject("Out").AddComponent<Gate>();
    Chain& chain = root.AddComponent<Chain>();
    // One target inside the copied tree and one outside it.
    chain.gates = {&inside, &outside};

    GameObject& copy = eng.Instantiate(root);
    Chain* copied = copy.GetComponent<Chain>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->gates.size(), 2u);
    // Compares parents, since the copied Gate must sit under the new root and not under the old
    // one.
    EXPECT_EQ(&copied->gates[0]->gameObject().transform().parent()->gameObject(), &copy);
    EXPECT_EQ(copied->gates[1], &outside) << "references leaving the copied tree stay as they were";
}

}  // namespace
