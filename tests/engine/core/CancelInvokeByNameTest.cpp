/*
 * Checks that cancelling an operation by name drops both of its pending calls and leaves another
 * operation's call waiting.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

using namespace engine;

class TwoCalls : public Behaviour<TwoCalls> {
    AIRLIFT_CLASS(TwoCalls)
  public:
    int a = 0, b = 0;
    void A() { ++a; }
    void B() { ++b; }
    static void Describe(ClassBuilder<TwoCalls>& c) { c.Op("A", &TwoCalls::A).Op("B", &TwoCalls::B); }
};

TEST(CancelInvokeByName, DropsOnlyThatOperation) {
    Engine eng;
    TwoCalls& t = eng.CreateObject("T").AddComponent<TwoCalls>();
    t.Invoke("A", 0.1f);
    t.Invoke("A", 0.2f);
    t.Invoke("B", 0.1f);
    t.CancelInvoke("A");
    EXPECT_FALSE(t.IsInvoking("A"));
    EXPECT_TRUE(t.IsInvoking("B"));
    // Twenty frames of 0.02 s make 0.4 s, past the longest delay of 0.2 s.
    for (int i = 0; i < 20; ++i) eng.RunFrame(0.02);
    EXPECT_EQ(t.a, 0);
    EXPECT_EQ(t.b, 1);
}

}  // namespace
