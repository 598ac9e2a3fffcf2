/*
 * Drives a particle emitter through the whole engine: switching its object on makes a burst and
 * lists the emitter with the render world, frames then age the particles, and switching the object
 * off takes it off that list. Settings and position are put in place before the switch-on, because
 * that is when the first particles are made.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderWorld.h"

namespace {

TEST(ParticleEmitter, BurstsWhenEnabledAgesOnGameTimeAndDies) {
    engine::Engine e;
    auto& obj = e.CreateObject("Star");
    auto& em = obj.AddComponent<engine::ParticleEmitter>();
    obj.SetActive(false);
    obj.SetActive(true);
    ASSERT_EQ(static_cast<int>(em.particles().size()), em.settings.burstCount);
    ASSERT_EQ(e.render().emitters().size(), 1u);
    const engine::Vec3 start = em.particles()[0].position;

    e.time().timeScale = 0;
    e.RunFrame(0.1);
    EXPECT_EQ(em.particles()[0].position, start) << "frozen with game time";

    e.time().timeScale = 1;
    e.RunFrame(0.1);
    EXPECT_NE(em.particles()[0].position, start);
    const float longest = em.settings.lifetime * (1 + em.settings.lifetimeJitter);
    // The cast drops the fraction and the 2 makes up for it: a longest life of 1.25 gives 12 + 2
    // frames, or 1.4 seconds.
    for (int i = 0; i < static_cast<int>(longest / 0.1f) + 2; ++i) e.RunFrame(0.1);
    EXPECT_TRUE(em.particles().empty());

    obj.SetActive(false);
    EXPECT_TRUE(e.render().emitters().empty());
}

TEST(ParticleEmitter, NeverExceedsItsCapacity) {
    engine::Engine e;
    auto& obj = e.CreateObject("Blast");
    auto& em = obj.AddComponent<engine::ParticleEmitter>();
    // Set before the object goes off and on, so that enabling the emitter already sees the cap.
    em.settings.maxParticles = 10;
    em.settings.rate = 1000;
    obj.SetActive(false);
    obj.SetActive(true);
    const size_t capacity = em.particles().capacity();
    for (int i = 0; i < 5; ++i) {
        e.RunFrame(0.05);
        EXPECT_EQ(em.particles().size(), 10u);
    }
    EXPECT_EQ(em.particles().capacity(), capacity) << "storage is reserved once, never grown";
}

TEST(ParticleEmitter, ACopiedTemplatePlaysWhereItIsPlaced) {
    engine::Engine e;
    auto& tmpl = e.CreateObject("StarEffect");
    tmpl.AddComponent<engine::ParticleEmitter>();
    tmpl.SetActive(false);
    auto& copy = e.Instantiate(tmpl);
    copy.transform().SetPosition({5, 2, 0});
    copy.SetActive(true);
    const auto* em = copy.GetComponent<engine::ParticleEmitter>();
    ASSERT_FALSE(em->particles().empty());
    // No frame has run since the copy was switched on, so the particle is still exactly at its
    // spawn point.
    EXPECT_EQ(em->particles()[0].position, engine::Vec3(5, 2, 0));
}

}  // namespace
