/*
 * Does the arithmetic behind rotations, transforms and projections, in float for the most part but
 * in double for matrix inversion and for reading angles out of a quaternion. Euler and AngleAxis
 * build quaternions, Slerp and RotateTowards blend them, and Mat4::TRS turns one into matrix
 * columns. Mat4 stores columns first while the inversion helpers take rows first, so Mat4::Inverse
 * transposes on the way in and out. A zero axis, a zero quaternion or a flat scale gets a defined
 * result (identity or a pseudo-inverse) instead of NaN. No state is kept between calls.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace engine {
namespace {

// Brings an angle into [0, 360): -90 becomes 270 and 725 becomes 5. fmod keeps the sign of its
// input, hence the step up for negatives.
float WrapDegrees(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360.0f;
    // fmod of a value a hair below 360 can round up to 360 itself.
    if (d >= 360.0f) d = 0;
    return d;
}

// Gives -1 for a character that is no hex digit, which Color::FromHex tests to reject the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Eigen-decomposition of a symmetric n x n matrix by cyclic Jacobi rotations:
// on return `a` holds the eigenvalues on its diagonal and `v` the eigenvectors
// as columns. Small n and double precision keep it exact enough for the
// pseudo-inverse below.
template <int N>
void JacobiEigen(double (&a)[N][N], double (&v)[N][N]) {
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) v[i][j] = i == j ? 1.0 : 0.0;
    for (int sweep = 0; sweep < 64; ++sweep) {
        double off = 0;
        for (int p = 0; p < N; ++p)
            for (int q = p + 1; q < N; ++q) off += a[p][q] * a[p][q];
        // An absolute limit on the squared off-diagonal sum. Where rounding keeps a matrix of
        // large entries above it, the 64 sweeps end the loop.
        if (off < 1e-30) return;
        for (int p = 0; p < N; ++p) {
            for (int q = p + 1; q < N; ++q) {
                // An entry that is already zero needs no rotation, and with equal diagonal entries
                // it would make theta 0/0.
                if (std::abs(a[p][q]) < 1e-300) continue;
                double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
                // Tangent of the rotation that zeroes a[p][q], taking the smaller of the two roots
                // so the turn is at most 45 degrees. For [[2, 1], [1, 2]] theta is 0 and t is 1,
                // and the diagonal becomes 1 and 3.
                double t =
                    (theta >= 0 ? 1.0 : -1.0) / (std::abs(theta) + std::sqrt(theta * theta + 1.0));
                double c = 1.0 / std::sqrt(t * t + 1.0);
                double s = t * c;
                // Columns first, then rows: together they form J^T A J, which keeps the matrix
                // symmetric. Both old values are read before either is overwritten.
                for (int k = 0; k < N; ++k) {
                    double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (int k = 0; k < N; ++k) {
                    double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                // The same column rotation gathers in v, so that its column i stays paired with
                // the eigenvalue at a[i][i].
                for (int k = 0; k < N; ++k) {
                    double vkp = v[k][p], vkq = v[k][q];
                    v[k][p] = c * vkp - s * vkq;
                    v[k][q] = s * vkp + c * vkq;
                }
            }
        }
    }
}

// Moore-Penrose pseudo-inverse of a row-major n x n matrix: (A^T A)^+ A^T.
// Directions the matrix flattens (a zero scale) map to zero instead of NaN.
template <int N>
void PseudoInverse(const double (&a)[N][N], double (&out)[N][N]) {
    double ata[N][N];
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            double s = 0;
            for (int k = 0; k < N; ++k) s += a[k][i] * a[k][j];
            ata[i][j] = s;
        }
    double v[N][N];
    JacobiEigen<N>(ata, v);
    double maxEig = 0;
    for (int i = 0; i < N; ++i) maxEig = std::max(maxEig, std::abs(ata[i][i]));
    double inv[N];
    for (int i = 0; i < N; ++i) {
        double e = ata[i][i];
        // Eigenvalues of A^T A are squared scales, so the 1e-10 cutoff drops directions flatter
        // than 1e-5 of the largest. Scales (2, 3, 0) give eigenvalues 4, 9, 0 and inverses 1/4,
        // 1/9, 0; multiplied by A^T that makes 1/2, 1/3, 0. A zero matrix gives zero.
        inv[i] = (maxEig > 0 && std::abs(e) > maxEig * 1e-10) ? 1.0 / e : 0.0;
    }
    // (A^T A)^+ = V diag(inv) V^T
    double p[N][N];
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            double s = 0;
            for (int k = 0; k < N; ++k) s += v[i][k] * inv[k] * v[j][k];
            p[i][j] = s;
        }
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            double s = 0;
            for (int k = 0; k < N; ++k) s += p[i][k] * a[j][k];
            out[i][j] = s;
        }
}

// Inverse of a row-major 3x3 matrix; the pseudo-inverse when it is (nearly) singular.
void Invert3(const double (&a)[3][3], double (&out)[3][3]) {
    double c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    double c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    double c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    double det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    // The product of the column lengths is the largest |det| such columns can have. Comparing
    // against it makes the test independent of size: a uniform scale of 0.001 has det 1e-9 but
    // also scale 1e-9, so it is inverted normally.
    double scale = 1;
    for (int c = 0; c < 3; ++c) {
        double n = std::sqrt(a[0][c] * a[0][c] + a[1][c] * a[1][c] + a[2][c] * a[2][c]);
        scale *= n;
    }
    if (scale == 0 || std::abs(det) <= scale * 1e-7) {
        PseudoInverse<3>(a, out);
        return;
    }
    double id = 1.0 / det;
    out[0][0] = c00 * id;
    out[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * id;
    out[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * id;
    out[1][0] = c01 * id;
    out[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * id;
    out[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * id;
    out[2][0] = c02 * id;
    out[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * id;
    out[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * id;
}

// Expands along the first row: the minor for column c leaves out row 0 and that column, and the
// signs alternate starting with plus.
double Det4(const double (&a)[4][4]) {
    double d = 0;
    for (int c = 0; c < 4; ++c) {
        double minor[3][3];
        for (int i = 1; i < 4; ++i) {
            int mj = 0;
            for (int j = 0; j < 4; ++j) {
                if (j == c) continue;
                minor[i - 1][mj++] = a[i][j];
            }
        }
        double m = minor[0][0] * (minor[1][1] * minor[2][2] - minor[1][2] * minor[2][1]) -
                   minor[0][1] * (minor[1][0] * minor[2][2] - minor[1][2] * minor[2][0]) +
                   minor[0][2] * (minor[1][0] * minor[2][1] - minor[1][1] * minor[2][0]);
        d += ((c % 2) ? -1.0 : 1.0) * a[0][c] * m;
    }
    return d;
}

// Gauss-Jordan inverse with partial pivoting; false when singular.
bool Invert4(const double (&a)[4][4], double (&out)[4][4]) {
    double m[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            m[i][j] = a[i][j];
            m[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    double norm = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) norm = std::max(norm, std::abs(a[i][j]));
    if (norm == 0) return false;
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::abs(m[r][col]) > std::abs(m[pivot][col])) pivot = r;
        // Even the largest entry left in this column is negligible beside the largest of the
        // matrix, so the column depends on the earlier ones.
        if (std::abs(m[pivot][col]) <= norm * 1e-9) return false;
        if (pivot != col)
            for (int j = 0; j < 8; ++j) std::swap(m[pivot][j], m[col][j]);
        // Copied out first, because the loop overwrites m[col][col] on its way; the same holds for
        // f below.
        double p = m[col][col];
        for (int j = 0; j < 8; ++j) m[col][j] /= p;
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            double f = m[r][col];
            if (f == 0) continue;
            for (int j = 0; j < 8; ++j) m[r][j] -= f * m[col][j];
        }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out[i][j] = m[i][j + 4];
    return true;
}

}  // namespace

// Returns the target itself once it is within reach, so repeated steps end on it exactly: from 0
// to 10 by 3 gives 3, 6, 9, 10.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 Vec3::MoveTowards(Vec3 from, Vec3 to, float maxDelta) {
    Vec3 d = to - from;
    float len = d.Length();
    // The zero length test matters for a negative maxDelta, where the first test fails and the
    // division below would be 0/0.
    if (len <= maxDelta || len == 0) return to;
    return from + d / len * maxDelta;
}

Vec3 Vec3::Normalized() const {
    float len = Length();
    // Too short to have a usable direction: the zero vector comes back, and Quat::AngleAxis relies
    // on that to spot a missing axis.
    if (len < 1e-12f) return {};
    return *this / len;
}

// Clamps t to 0..1, unlike Vec3::Lerp, so the result stays between the two colors.
Color Color::Lerp(Color x, Color y, float t) {
    t = Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

// Writes `out` only on success, so a caller's default color survives bad text. "#FF8000" gives 1,
// 128/255, 0 and alpha 1.
bool Color::FromHex(const char* hex, Color& out) {
    if (!hex) return false;
    if (*hex == '#') ++hex;
    size_t n = std::strlen(hex);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 1 and stays so when the text has six digits.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = HexDigit(hex[2 * i]);
        int lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// The axis may have any length. A quaternion holds the half angle: 90 degrees about y gives (0,
// 0.707, 0, 0.707).
Quat Quat::AngleAxis(float deg, Vec3 axis) {
    Vec3 a = axis.Normalized();
    if (a == Vec3{}) return Identity();
    float half = deg * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

// Undoes Euler, though not always with the same numbers: x comes from asin and so lies within 90
// degrees of zero before wrapping. An x of -30 reads 330, and an x of 100 reads 80 with y and z
// turned by 180.
Vec3 Quat::EulerAngles() const {
    Quat q = Normalized();
    // Rotation matrix entries (row, column) of R = Ry * Rx * Rz.
    double x = q.x, y = q.y, z = q.z, w = q.w;
    double r02 = 2 * (x * z + y * w);
    double r12 = 2 * (y * z - x * w);
    double r22 = 1 - 2 * (x * x + y * y);
    double r10 = 2 * (x * y + z * w);
    double r11 = 1 - 2 * (x * x + z * z);
    double r00 = 1 - 2 * (y * y + z * z);
    double r20 = 2 * (x * z - y * w);
    // r12 is -sin(x). Rounding can carry it slightly past 1, where asin would give NaN.
    double sx = std::clamp(-r12, -1.0, 1.0);
    double ex = std::asin(sx);
    double ey, ez;
    // The four entries used here share the factor cos(x), which cancels in atan2 until x comes
    // within about 0.06 degrees of 90 and they shrink to noise.
    if (std::abs(sx) < 0.9999995) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Gimbal lock: only the sum (or difference) of y and z is defined; put it all in y.
        ez = 0;
        // At x = 90 these entries are the sine and cosine of y - z, so Euler(90, 30, 10) reads
        // back as (90, 20, 0).
        ey = std::atan2(-r20, r00);
    }
    return {WrapDegrees(static_cast<float>(ex * kRad2Deg)),
            WrapDegrees(static_cast<float>(ey * kRad2Deg)),
            WrapDegrees(static_cast<float>(ez * kRad2Deg))};
}

// The right operand turns first: (a * b) * v equals a * (b * v). The order matters, as quaternion
// products do not commute.
Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expects a unit quaternion; the length is not divided out here.
Vec3 Quat::operator*(Vec3 v) const {
    // v' = v + 2w (u x v) + 2 u x (u x v), with u the vector part.
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

// Dividing the conjugate by the squared length makes this right for quaternions that are not of
// unit length too.
Quat Quat::Inverse() const {
    float n = x * x + y * y + z * z + w * w;
    if (n < 1e-20f) return Identity();
    return {-x / n, -y / n, -z / n, w / n};
}

Quat Quat::Normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-20f) return Identity();
    return {x / n, y / n, z / n, w / n};
}

float Quat::Dot(const Quat& a, const Quat& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// q and -q are the same rotation, so the sign of the dot product is dropped. Angles under about
// 0.16 degrees count as 0, since acos is imprecise near 1; RotateTowards uses that zero as
// "arrived".
float Quat::Angle(const Quat& a, const Quat& b) {
    float d = std::min(std::abs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    if (d > 1.0f - 1e-6f) return 0;
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quat Quat::Slerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    Quat qa = a.Normalized();
    Quat qb = b.Normalized();
    float d = Dot(qa, qb);
    if (d < 0) {  // the shorter way round
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        d = -d;
    }
    // Nearly equal rotations: the sine below would come close to zero, so blend linearly and
    // restore the unit length.
    if (d > 0.9995f) {
        Quat r{qa.x + (qb.x - qa.x) * t, qa.y + (qb.y - qa.y) * t, qa.z + (qb.z - qa.z) * t,
               qa.w + (qb.w - qa.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    // The weights keep the turning speed even. Rotations 90 degrees apart have theta 45 degrees,
    // and at t = 0.5 both weights are 0.541.
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quat{qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb,
                qa.w * wa + qb.w * wb}
        .Normalized();
}

// Turns by at most maxDegrees: with 90 degrees to go and a limit of 30, Slerp gets t = 1/3. The
// zero angle is handled first, as it would otherwise be a divisor.
Quat Quat::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0) return to.Normalized();
    if (maxDegrees <= 0) return from.Normalized();
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

// Scales, then rotates, then translates. Each of the first three columns is a rotated axis times
// its scale, and the last row is exactly 0, 0, 0, 1, which Inverse checks for.
Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    Quat q = r.Normalized();
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Mat4 out;
    out.m[0][0] = (1 - 2 * (y * y + z * z)) * s.x;
    out.m[0][1] = 2 * (x * y + z * w) * s.x;
    out.m[0][2] = 2 * (x * z - y * w) * s.x;
    out.m[0][3] = 0;
    out.m[1][0] = 2 * (x * y - z * w) * s.y;
    out.m[1][1] = (1 - 2 * (x * x + z * z)) * s.y;
    out.m[1][2] = 2 * (y * z + x * w) * s.y;
    out.m[1][3] = 0;
    out.m[2][0] = 2 * (x * z + y * w) * s.z;
    out.m[2][1] = 2 * (y * z - x * w) * s.z;
    out.m[2][2] = (1 - 2 * (x * x + y * y)) * s.z;
    out.m[2][3] = 0;
    out.m[3][0] = t.x;
    out.m[3][1] = t.y;
    out.m[3][2] = t.z;
    out.m[3][3] = 1;
    return out;
}

// Maps each range linearly onto -1..1: with left 0 and right 800, x = 200 lands at -0.5. The two
// ends of a range must differ.
Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Mat4 out;
    out.m[0][0] = 2 / (right - left);
    out.m[1][1] = 2 / (top - bottom);
    out.m[2][2] = 2 / (zFar - zNear);
    out.m[3][0] = -(right + left) / (right - left);
    out.m[3][1] = -(top + bottom) / (top - bottom);
    out.m[3][2] = -(zFar + zNear) / (zFar - zNear);
    return out;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    Mat4 out;
    out.m[0][0] = f / aspect;
    out.m[1][1] = f;
    // With near 1 and far 3 these terms are 2 and -3: depth 1 gives -1/1 = -1 and depth 3 gives
    // 3/3 = 1 after the divide by w.
    out.m[2][2] = (zFar + zNear) / (zFar - zNear);
    out.m[2][3] = 1;  // w = view depth: the camera looks along +z
    out.m[3][2] = -2 * zFar * zNear / (zFar - zNear);
    // Mat4 starts as the identity, so this 1 must be cleared or w would be the depth plus one.
    out.m[3][3] = 0;
    return out;
}

// The right operand acts on a point first, so a parent's matrix goes on the left of its child's.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k][r] * o.m[c][k];
            out.m[c][r] = s;
        }
    return out;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
    float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
    float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
    float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
    // A w of 0 has no finite point, so the undivided coordinates are returned.
    if (w != 0 && w != 1) return {x / w, y / w, z / w};
    return {x, y, z};
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the translation column, as suits directions and offsets; scale still applies.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::Inverse() const {
    Mat4 out;
    // Exact comparison works because TRS and Ortho leave these entries as exact constants, and
    // products of such matrices keep them.
    bool affine = m[0][3] == 0 && m[1][3] == 0 && m[2][3] == 0 && m[3][3] == 1;
    if (affine) {
        // [A t; 0 1]^-1 = [A^-1, -A^-1 t; 0 1], with A^+ standing in for a flat A.
        double a[3][3], ai[3][3];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) a[r][c] = m[c][r];
        Invert3(a, ai);
        for (int r = 0; r < 3; ++r) {
            double t = 0;
            for (int c = 0; c < 3; ++c) {
                out.m[c][r] = static_cast<float>(ai[r][c]);
                // Sums A^-1 t along with the copy. A scale of 2 with a translation of 10 inverts
                // to a scale of 0.5 and a translation of -5.
                t += ai[r][c] * m[3][c];
            }
            out.m[3][r] = static_cast<float>(-t);
        }
        return out;
    }
    double a[4][4], ai[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) a[r][c] = m[c][r];
    // The pseudo-inverse overwrites whatever Invert4 left in ai, so a partial or refused result is
    // not used.
    if (!Invert4(a, ai) || Det4(a) == 0) PseudoInverse<4>(a, ai);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.m[c][r] = static_cast<float>(ai[r][c]);
    return out;
}

}  // namespace engine
