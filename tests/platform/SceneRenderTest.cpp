// The 3D renderer seen through its pixels.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "tests/platform/RenderFixture.h"

namespace airlift_test {
namespace {

using engine::Vec3;

class SceneRenderTest : public RenderFixture {
  protected:
    engine::Camera& AddCamera(Vec3 pos, Vec3 lookAt, float depth = 0) {
        auto& obj = engine.CreateObject("Camera");
        obj.transform().SetLocalPosition(pos);
        obj.transform().LookAt(lookAt);
        auto& cam = obj.AddComponent<engine::Camera>();
        cam.depth = depth;
        cam.backgroundColor = {0, 0, 0, 1};
        return cam;
    }
    void AddBox(Vec3 pos, engine::Color color) {
        auto& obj = engine.CreateObject("Box");
        obj.transform().SetLocalPosition(pos);
        obj.AddComponent<engine::MeshRenderer>(engine::MeshShape(engine::MeshKind::Box),
                                               engine::MakeMaterial(color));
    }
};

// The colour must be above a floor of 50 and more than twice each other channel. The box side in
// ambient light only, at about 71 red and 9 green, still counts as red; the black background does
// not.
bool Red(const uint8_t* p) {
    return p[0] > 50 && p[0] > 2 * p[1] && p[0] > 2 * p[2];
}
bool Blue(const uint8_t* p) {
    return p[2] > 50 && p[2] > 2 * p[0] && p[2] > 2 * p[1];
}

TEST_F(SceneRenderTest, LitBoxAppearsWhereTheCameraSeesItInItsColour) {
    AddCamera({0, 0, 0}, {0, 0, 1});
    engine.CreateObject("Sun").AddComponent<engine::Light>();  // shines along +Z, onto the box's front
    AddBox({1, 0, 5}, {0.8f, 0.1f, 0.1f, 1});
    const auto frame = Frame();

    // Pinhole projection by hand (fov 60, aspect 16:9): the front face (z 4.5) spans x 0.5..1.5 and
    // y -0.5..0.5; the visible left side reaches in to x 0.5 at z 5.5.
    const float k = std::tan(glm::radians(30.f));
    // World x to pixel column: the view's half width at depth z is z * k * 16/9. For x 1.5 at z
    // 4.5 that gives 1.5 / 4.62 = 0.325, so column 160 * 1.325, about 212.
    auto px = [&](float x, float z) { return kWidth / 2.f * (1 + x / (z * k * kWidth / kHeight)); };
    auto py = [&](float y, float z) { return kHeight / 2.f * (1 - y / (z * k)); };
    const PixelBox box = FindPixels(frame, Red);
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR(box.minX, px(0.5f, 5.5f), 2);
    EXPECT_NEAR(box.maxX, px(1.5f, 4.5f), 2);
    EXPECT_NEAR(box.minY, py(0.5f, 4.5f), 2);
    EXPECT_NEAR(box.maxY, py(-0.5f, 4.5f), 2);

    // Front face in full sun: the colour, saturated by sun plus ambient; the side only gets ambient.
    const uint8_t* front = frame.At(static_cast<int>(px(1, 4.5f)), kHeight / 2);
    EXPECT_GT(front[0], 240);
    EXPECT_NEAR(front[1], 0.1 * 1.37 * 255, 8);
    EXPECT_NEAR(front[2], 0.1 * 1.40 * 255, 8);
    // The visible side is only about three pixels wide, from column 174 at its far edge to 177 at
    // its near one. Depth 5 gives 175.6, cut to 175, and the added 1 lands on 176, inside the
    // strip.
    const uint8_t* side = frame.At(static_cast<int>(px(0.5f, 5.f)) + 1, kHeight / 2);
    EXPECT_NEAR(side[0], 0.8 * 0.35 * 255, 10);
    // Nothing else is drawn: left of the box is background.
    EXPECT_EQ(frame.At(kWidth / 4, kHeight / 2)[0], 0);
}

TEST_F(SceneRenderTest, TheActiveCameraIsTheView) {
    // The boxes sit on opposite sides of the cameras, so the colour at the centre tells which
    // camera drew the frame.
    AddBox({0, 0, 5}, {0.9f, 0.1f, 0.1f, 1});
    AddBox({0, 0, -5}, {0.1f, 0.1f, 0.9f, 1});
    engine::Camera& front = AddCamera({0, 0, 0}, {0, 0, 1});
    engine::Camera& back = AddCamera({0, 0, 0}, {0, 0, -1});
    // Each call runs a new frame, so it shows the camera changes made just before it.
    auto sees = [&](bool (*colour)(const uint8_t*)) { return colour(Frame().At(kWidth / 2, kHeight / 2)); };

    EXPECT_TRUE(sees(Blue)) << "equal depth: the camera enabled last shows";
    back.SetEnabled(false);
    EXPECT_TRUE(sees(Red)) << "switching the shot camera off returns to the other";
    back.SetEnabled(true);
    EXPECT_TRUE(sees(Blue));
    front.depth = 1;
    EXPECT_TRUE(sees(Red)) << "higher depth wins whatever the order";
    front.gameObject().SetActive(false);
    EXPECT_TRUE(sees(Blue)) << "a camera on an inactive object does not render";
}

/// A black and white checker of 2x2 texels, unlit on a box face that fills the middle of the view.
class DetailTextureTest : public SceneRenderTest {
  protected:
    // The texture goes into the library shared through Get(), so each test passes a name of its
    // own. The flat setting is made before the one frame is run.
    platform::sdl::Pixels DrawChecker(const char* name, bool detail, bool flatDetail) {
        engine::TextureImage checker;
        checker.name = name;
        checker.width = checker.height = 2;
        checker.detail = detail;
        checker.rgba = {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255};
        engine::TextureLibrary::Get().Add(checker);
        desktop->renderer().textures().SetFlatDetail(flatDetail);
        AddCamera({0, 0, 0}, {0, 0, 1});
        auto material = engine::MakeMaterial({1, 0.5f, 1, 1});
        material->SetTexture(name);
        material->emission = 1;
        // Four repeats of 2 texels put 8 across the face, which is about 104 pixels high on
        // screen: 13 pixels a texel.
        material->tiling = {4, 4};
        auto& obj = engine.CreateObject("Checker");
        obj.transform().SetLocalPosition({0, 0, 2});
        obj.AddComponent<engine::MeshRenderer>(engine::MeshShape(engine::MeshKind::Box), material);
        return Frame();
    }
    /// Darkest and brightest green over the middle of the face.
    static std::pair<int, int> GreenRange(const platform::sdl::Pixels& frame) {
        // The 40 pixel square stays inside the face and spans about three texels, so a sampled
        // checker shows both black and white in it.
        int lo = 255, hi = 0;
        for (int y = kHeight / 2 - 20; y < kHeight / 2 + 20; ++y)
            for (int x = kWidth / 2 - 20; x < kWidth / 2 + 20; ++x) {
                lo = std::min<int>(lo, frame.At(x, y)[1]);
                hi = std::max<int>(hi, frame.At(x, y)[1]);
            }
        return {lo, hi};
    }
};

TEST_F(DetailTextureTest, ADetailTextureDrawnFlatShowsItsMeanColourTimesTheMaterials) {
    const auto frame = DrawChecker("test_checker_flat", true, true);
    const auto [lo, hi] = GreenRange(frame);
    EXPECT_LE(hi - lo, 2);
    EXPECT_NEAR(lo, 0.5 * 0.5 * 255, 4);  // mean grey 0.5 times the material's green 0.5
    EXPECT_NEAR(frame.At(kWidth / 2, kHeight / 2)[0], 0.5 * 255, 4);
}

// White texels reach the material's green, about 127, and black ones stay near 0; a flat mean of
// about 64 would fail both limits.
void ExpectCheckerShows(const std::pair<int, int>& range) {
    EXPECT_LT(range.first, 20);
    EXPECT_GT(range.second, 0.5 * 255 - 10);
}

TEST_F(DetailTextureTest, ADetailTextureIsSampledWhereDetailPays) {
    ExpectCheckerShows(GreenRange(DrawChecker("test_checker_sampled", true, false)));
}

// Flat drawing needs both the texture marked as detail and the renderer's switch; here only the
// switch is on.
TEST_F(DetailTextureTest, ATextureThatIsNoDetailIsSampledEvenWhereDetailIsDrawnFlat) {
    ExpectCheckerShows(GreenRange(DrawChecker("test_checker_plain", false, true)));
}

}  // namespace
}  // namespace airlift_test
