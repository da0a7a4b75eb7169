// Vectors, rotations, matrices and transforms: the numbers cards and cameras rely on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

namespace tovran::test {
namespace {

using engine::GameObject;
using engine::Mat4;
using engine::Quat;
using engine::Vec3;

// Tables of inputs with known results pin down the axis and angle conventions, and round trips
// show that inverses and conversions undo each other. Rotations are mostly compared by the angle
// between them, because different Euler triples or quaternion signs can mean the same turn. The
// MathTest cases use plain values, while the TransformTest cases build GameObjects on the engine
// fixture and check the same maths through parent chains. Zero scales come up in both, where a
// plain division would give infinities or NaN.
constexpr float kEps = 1e-4f;

// Compares each component by absolute difference, and a NaN fails. Angles are not wrapped, so
// 359.9 and 0.1 count as 359.8 apart.
void ExpectNear(Vec3 a, Vec3 b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

bool Finite(const Mat4& m) {
    for (auto& col : m.m)
        for (float v : col)
            if (!std::isfinite(v)) return false;
    return true;
}

TEST(MathTest, EulerAnglesRoundTrip) {
    struct Case {
        Vec3 in;
        Vec3 out;  // normalised to [0, 360)
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{30, 45, 60}, {30, 45, 60}},
        {{-30, 0, 0}, {330, 0, 0}},       {{0, -180, 0}, {0, 180, 0}},
        {{0, -90, 0}, {0, 270, 0}},       {{10, 200, -20}, {10, 200, 340}},
        {{0, 0, 359.5f}, {0, 0, 359.5f}}, {{80, 10, 5}, {80, 10, 5}},
        {{-80, 350, 15}, {280, 350, 15}},
    };
    // Angles come back in [0, 360), so -30 returns as 330 and -20 as 340. The second check
    // compares rotations, which holds whichever triple was chosen to describe them.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        Vec3 e = Quat::Euler(c.in).EulerAngles();
        ExpectNear(e, c.out, 2e-3f);
        EXPECT_NEAR(Quat::Angle(Quat::Euler(e), Quat::Euler(c.in)), 0, 0.05f);
    }
    // Straight up or down only the sum of y and z is defined, but the rotation survives.
    for (Vec3 v : {Vec3{90, 30, 20}, Vec3{-90, 10, 40}}) {
        // The returned angles may differ from v here, so only their range and the rotation they
        // describe are checked.
        Vec3 e = Quat::Euler(v).EulerAngles();
        EXPECT_NEAR(Quat::Angle(Quat::Euler(e), Quat::Euler(v)), 0, 0.1f);
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0);
            EXPECT_LT(a, 360);
        }
    }
}

TEST(MathTest, RotationsTurnVectorsTheWayTheAxesSay) {
    struct Case {
        Vec3 euler, v, expected;
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        // z first, then x, then y
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
    };
    // The two-axis rows tell the orders apart. For {90, 90, 0}, the x turn takes +y to +z and the
    // y turn takes that to +x; with y first, +y would stay put and end at +z.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quat::Euler(c.euler) * c.v, c.expected);
        // The same turn through a matrix with no offset and unit scale, so Quat and Mat4 cannot
        // drift apart in their conventions.
        ExpectNear(Mat4::TRS({}, Quat::Euler(c.euler), {1, 1, 1}).MultiplyVector(c.v), c.expected);
    }
}

TEST(MathTest, AngleRotateTowardsAndSlerp) {
    Quat back = Quat::Euler(0, -180, 0);
    Quat face = Quat::Euler(0, 0, 0);
    EXPECT_NEAR(Quat::Angle(back, face), 180, 1e-3f);
    EXPECT_NEAR(Quat::Angle(face, Quat::Euler(0, 90, 0)), 90, 1e-3f);
    // The last argument is the largest turn in degrees: 30 of the 90 are covered.
    Quat step = Quat::RotateTowards(face, Quat::Euler(0, 90, 0), 30);
    EXPECT_NEAR(Quat::Angle(face, step), 30, 1e-2f);
    EXPECT_NEAR(step.EulerAngles().y, 30, 1e-2f);
    // Never past the target.
    Quat done = Quat::RotateTowards(face, Quat::Euler(0, 90, 0), 500);
    EXPECT_NEAR(Quat::Angle(done, Quat::Euler(0, 90, 0)), 0, 1e-3f);
    Quat half = Quat::Slerp(face, Quat::Euler(0, 0, 120), 0.5f);
    EXPECT_NEAR(half.EulerAngles().z, 60, 1e-2f);
    // The same rotation written with the other sign is 0 degrees away.
    Quat q = Quat::Euler(10, 20, 30);
    // Negating all four parts gives the same rotation, so Angle has to ignore the sign; otherwise
    // this pair would look a full turn apart.
    EXPECT_NEAR(Quat::Angle(q, Quat{-q.x, -q.y, -q.z, -q.w}), 0, 1e-3f);
    ExpectNear(q * (q.Inverse() * Vec3{1, 2, 3}), {1, 2, 3});
}

TEST(MathTest, MatrixInverseUndoesTransformsAndToleratesFlatScale) {
    Mat4 m = Mat4::TRS({3, -2, 5}, Quat::Euler(20, 40, 60), {2, 0.5f, 3});
    Mat4 inv = m.Inverse();
    Vec3 p{1, 2, 3};
    // The uneven scale matters: with it, transposing the rotation part would not be enough to
    // invert the matrix.
    ExpectNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);

    struct Flat {
        Vec3 scale;
    } flats[] = {{{1, 1, 0}}, {{0, 2, 1}}, {{0, 0, 0}}};
    for (const Flat& f : flats) {
        SCOPED_TRACE(testing::Message() << f.scale.x << "," << f.scale.y << "," << f.scale.z);
        Mat4 flat = Mat4::TRS({10, 20, 30}, Quat::Euler(0, 0, 30), f.scale);
        // A zero scale makes the matrix singular, so no true inverse exists. Inverse must still
        // return finite numbers that undo the axes that were kept.
        Mat4 fi = flat.Inverse();
        EXPECT_TRUE(Finite(fi));
        // What the matrix keeps comes back; the flattened direction maps to 0.
        Vec3 local{f.scale.x != 0 ? 1.5f : 0, f.scale.y != 0 ? -2.0f : 0,
                   f.scale.z != 0 ? 4.0f : 0.0f};
        // local is 0 on each flattened axis, since a value there could not be recovered. Scale {1,
        // 1, 0} tests (1.5, -2, 0), and {0, 0, 0} tests only the origin.
        ExpectNear(fi.MultiplyPoint3x4(flat.MultiplyPoint3x4(local)), local, 1e-3f);
    }
    // Projections invert as well.
    Mat4 proj = Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    Vec3 view{1, 2, 10};
    // A projection needs the divide by w, so this uses MultiplyPoint and not MultiplyPoint3x4. The
    // tolerance is wider than kEps.
    ExpectNear(proj.Inverse().MultiplyPoint(proj.MultiplyPoint(view)), view, 1e-2f);
}

TEST(MathTest, ColoursFromHexAndSmallHelpers) {
    struct Case {
        const char* text;
        bool ok;
        engine::Color expected;
    } cases[] = {
        {"FF0000", true, {1, 0, 0, 1}},
        {"#00ff0080", true, {0, 1, 0, 128.0f / 255}},
        {"000000FF", true, {0, 0, 0, 1}},
        {"12345", false, {}},
        {"GG0000", false, {}},
        {"", false, {}},
    };
    // The # is optional, six digits mean full alpha, and a fourth pair sets it: 80 is 128/255. A
    // wrong length or a non-hex digit is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Grey at half alpha matches none of the expected colours, so a write on a failed parse
        // would show.
        engine::Color out{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_EQ(engine::Color::FromHex(c.text, out), c.ok);
        if (c.ok) {
            EXPECT_NEAR(out.r, c.expected.r, 1e-6f);
            EXPECT_NEAR(out.g, c.expected.g, 1e-6f);
            EXPECT_NEAR(out.b, c.expected.b, 1e-6f);
            EXPECT_NEAR(out.a, c.expected.a, 1e-6f);
        } else {
            EXPECT_EQ(out, (engine::Color{0.5f, 0.5f, 0.5f, 0.5f})) << "untouched on bad text";
        }
    }
    EXPECT_EQ(engine::MoveTowards(0, 10, 3), 3);
    // Only 1 is left to go, so the step of 3 stops at the target.
    EXPECT_EQ(engine::MoveTowards(9, 10, 3), 10);
    EXPECT_EQ(engine::MoveTowards(0, -10, 3), -3);
    // The distance is 5, so a step of 2.5 lands halfway.
    ExpectNear(Vec3::MoveTowards({0, 0, 0}, {3, 4, 0}, 2.5f), {1.5f, 2, 0});
    ExpectNear(Vec3::MoveTowards({0, 0, 0}, {3, 4, 0}, 50), {3, 4, 0});
    // A zero vector has no direction; it stays zero instead of becoming NaN through 0/0.
    ExpectNear(Vec3{}.Normalized(), {});
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    auto* grand = GameObject::Create("grand");
    auto* parent = GameObject::Create("parent", grand);
    auto* child = GameObject::Create("child", parent);
    grand->transform()->SetLocalPosition({100, 0, 0});
    grand->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    child->transform()->SetLocalPosition({1, 0, 0});
    // parent at 100 + rot90(10,0) = (100,10); child at parent + rot90(2*(1,0)) = (100,12)
    ExpectNear(parent->transform()->position(), {100, 10, 0});
    ExpectNear(child->transform()->position(), {100, 12, 0});
    EXPECT_NEAR(child->transform()->eulerAngles().z, 90, 1e-3f);
    // The scale of 2 comes from parent alone and reaches the child through the chain.
    ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
    // Changing an ancestor later moves the cached child too.
    grand->transform()->SetLocalPosition({0, 0, 0});
    // The move is made two levels up, after the child's position has been read once: (100, 12)
    // shifts by -100 to (0, 12).
    ExpectNear(child->transform()->position(), {0, 12, 0});
    ExpectNear(child->transform()->InverseTransformPoint({0, 12, 0}), {0, 0, 0});
    // The setters take world values, so the local ones must be worked out through the turned and
    // scaled ancestors.
    child->transform()->SetPosition({5, 5, 5});
    ExpectNear(child->transform()->position(), {5, 5, 5});
    child->transform()->SetRotation(Quat::Euler(0, 30, 0));
    EXPECT_NEAR(Quat::Angle(child->transform()->rotation(), Quat::Euler(0, 30, 0)), 0, 1e-2f);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementOrTheLocalOne) {
    auto* a = GameObject::Create("a");
    a->transform()->SetLocalPosition({10, 20, 0});
    a->transform()->SetLocalEulerAngles({0, 0, 45});
    a->transform()->SetLocalScale({2, 2, 1});
    auto* b = GameObject::Create("b");
    b->transform()->SetLocalPosition({-5, 3, 2});
    b->transform()->SetLocalEulerAngles({0, 30, 0});
    // a scales x and y alike and both turns are about z, so the item's world placement has no
    // shear and can be rebuilt under another parent.
    auto* item = GameObject::Create("item", a);
    item->transform()->SetLocalPosition({1, 1, 1});
    item->transform()->SetLocalEulerAngles({0, 0, 10});
    Vec3 worldPos = item->transform()->position();
    Quat worldRot = item->transform()->rotation();

    item->SetParent(b, true);
    ExpectNear(item->transform()->position(), worldPos, 1e-3f);
    EXPECT_NEAR(Quat::Angle(item->transform()->rotation(), worldRot), 0, 0.05f);
    item->SetParent(nullptr, true);
    ExpectNear(item->transform()->position(), worldPos, 1e-3f);
    // With no parent, local scale equals world scale, so the 2, 2, 1 inherited from a has survived
    // the stay under b.
    ExpectNear(item->transform()->localScale(), {2, 2, 1}, 1e-3f);

    Vec3 local = item->transform()->localPosition();
    // Passing false keeps the local numbers instead, so the item moves in the world to wherever b
    // places them.
    item->SetParent(b, false);
    ExpectNear(item->transform()->localPosition(), local);
    ExpectNear(item->transform()->position(), b->transform()->TransformPoint(local), 1e-3f);
}

TEST_F(TransformTest, FlatParentGivesNoNaN) {
    auto* card = GameObject::Create("card");
    card->transform()->SetLocalScale({1, 1, 0});
    card->transform()->SetLocalPosition({4, 5, 6});
    auto* face = GameObject::Create("face", card);
    // World z 9 has no local equivalent under a z scale of 0, and dividing by that scale would
    // give infinity. The local position must stay finite.
    face->transform()->SetPosition({7, 8, 9});
    Vec3 local = face->transform()->localPosition();
    for (float v : {local.x, local.y, local.z}) EXPECT_TRUE(std::isfinite(v));
    // The depth is flattened onto the card.
    ExpectNear(face->transform()->position(), {7, 8, 6});
    auto* other = GameObject::Create("other");
    other->transform()->SetLocalPosition({1, 2, 3});
    // Keeping the world scale would need 1/0 on z, so the local scale has to settle for a finite
    // value. The position keeps x and y, while z becomes the card's 6.
    other->SetParent(card, true);
    Vec3 s = other->transform()->localScale();
    EXPECT_TRUE(std::isfinite(s.z));
    EXPECT_TRUE(Finite(other->transform()->worldToLocalMatrix()));
    ExpectNear(other->transform()->position(), {1, 2, 6});
}

}  // namespace
}  // namespace tovran::test
