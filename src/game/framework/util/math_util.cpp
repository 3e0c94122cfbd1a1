/*
 * Does angle and time arithmetic, MD5 hashing, screen quadrant tests and a shake animation. Most
 * functions are pure calculations on their arguments. Two parts span several steps: both hash
 * overloads feed a local Md5 object and then read it out once, and DoShakeRotationZ shrinks the
 * object at once and leaves the turning and the restoring of its scale to the Shake routine over
 * later frames.
 */
#include "game/framework/util/math_util.h"

#include "engine/io/text_format.h"
#include "engine/render/screen.h"
#include "engine/time/clock.h"
#include "engine/time/routine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <openssl/evp.h>

namespace game {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Positive when d2 is the later time, so callers pass the earlier one first. The double keeps
// fractions: 5400 s becomes 1.5 hours.
double SpanSeconds(MathUtil::DateTime d1, MathUtil::DateTime d2) {
    return std::chrono::duration<double>(d2 - d1).count();
}

// Owns one OpenSSL digest context from construction to destruction. Add may be called repeatedly,
// but Hex finalises the context and so comes last and once. Don't copy an instance: both
// destructors would free the same context.
class Md5 {
public:
    Md5()
        : ctx_(EVP_MD_CTX_new()) {
        EVP_DigestInit_ex(ctx_, EVP_md5(), nullptr);
    }
    ~Md5() { EVP_MD_CTX_free(ctx_); }
    void Add(const void* data, size_t size) { EVP_DigestUpdate(ctx_, data, size); }
    std::string Hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned size = 0;
        EVP_DigestFinal_ex(ctx_, digest, &size);
        static constexpr char kHex[] = "0123456789abcdef";
        std::string out;
        for (unsigned i = 0; i < size; ++i) {
            // High half first, so byte 0xa3 becomes "a3"; MD5's 16 bytes give 32 characters.
            out += kHex[digest[i] >> 4];
            out += kHex[digest[i] & 15];
        }
        return out;
    }

private:
    EVP_MD_CTX* ctx_;
};

// The parameters are taken by value because they must outlive the call that starts the routine.
eng::Routine Shake(eng::Ref<eng::Object> target, glm::vec3 scale, std::function<void()> onComplete) {
    static constexpr std::array<float, 5> kTurns = {-0.5f, 0.5f, -0.25f, 0.25f, 0.0f};
    static constexpr float kStep = 0.1f;
    float from = 0.0f;
    for (float to : kTurns) {
        for (float t = 0.0f; t < kStep;) {
            co_await eng::NextFrame{};
            // The object may be destroyed between frames; the routine then ends without calling
            // onComplete.
            if (!target) co_return;
            t += eng::Time::Delta();
            // Capping at 1 makes each turn end exactly on its target even when a long frame
            // overshoots the step.
            float k = std::min(t / kStep, 1.0f);
            glm::vec3 euler = target->LocalEuler();
            euler.z = (from + (to - from) * k) * 180.0f / kPi;
            target->SetLocalEuler(euler);
        }
        from = to;
    }
    target->SetLocalScale(scale);
    if (onComplete) onComplete();
}

} // namespace

float MathUtil::RadToDeg(float radians) { return radians * 180.0f / kPi; }
float MathUtil::DegToRad(float degrees) { return degrees * kPi / 180.0f; }
glm::vec3 MathUtil::RadianToVector3(float a) { return {std::cos(a), std::sin(a), 0.0f}; }
glm::vec2 MathUtil::DegreeToVector3(float degrees) {
    float a = DegToRad(degrees);
    return {std::cos(a), std::sin(a)};
}
double MathUtil::HowManyTimeDiff(DateTime d1, DateTime d2) { return SpanSeconds(d1, d2) / 3600.0; }
bool MathUtil::IsPastHoursAsWantHours(DateTime d1, DateTime d2, double wantHours) {
    return SpanSeconds(d1, d2) / 3600.0 >= wantHours;
}
bool MathUtil::IsPastHoursAsWantMinutes(DateTime d1, DateTime d2, double wantMinutes) {
    return SpanSeconds(d1, d2) / 60.0 >= wantMinutes;
}
float MathUtil::Clamp(float value, float min, float max) {
    return value < min ? min : value > max ? max : value;
}
float MathUtil::GetDegreeBetweenTwoPoint(glm::vec2 pos1, glm::vec2 pos2) {
    glm::vec2 d = pos1 - pos2;
    float degrees = RadToDeg(std::atan2(d.x, d.y));
    if (degrees < 0.0f) degrees += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360 in float, which would leave the
    // half-open range.
    return degrees >= 360.0f ? 0.0f : degrees;
}
float MathUtil::GetDistance(glm::vec3 a, glm::vec3 b) { return glm::distance(a, b); }

std::string Md5Ex::GetMd5Hash(std::string_view text) {
    Md5 md5;
    md5.Add(text.data(), text.size());
    return md5.Hex();
}

std::string Md5Ex::GetMd5Hash(std::istream& stream) {
    Md5 md5;
    char buffer[8192];
    // The last, partial read fails yet still delivers bytes, so gcount has to be tested too: 10000
    // bytes arrive as 8192 and then 1808.
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0)
        md5.Add(buffer, static_cast<size_t>(stream.gcount()));
    return md5.Hex();
}

bool Md5Ex::VerifyMd5Hash(std::string_view text, std::string_view hash) {
    std::string mine = GetMd5Hash(text);
    // Sizes are compared first because std::equal reads as many characters from hash as mine has.
    return mine.size() == hash.size() &&
           std::equal(mine.begin(), mine.end(), hash.begin(), [](char a, char b) {
               return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
           });
}

std::string DalmUtil::StringUtil::FormatNumber(int sc) { return eng::Format("{0:##,##0}", sc); }

float ScreenSize::ScreenWidth() { return static_cast<float>(eng::Screen::Width()); }
float ScreenSize::ScreenHeight() { return static_cast<float>(eng::Screen::Height()); }
glm::vec2 ScreenSize::ScreenCenter() { return {ScreenWidth() * 0.5f, ScreenHeight() * 0.5f}; }
int ScreenSize::GetWhereAmIOnScreen(glm::vec2 p) {
    glm::vec2 c = ScreenCenter();
    bool right = p.x >= c.x;
    bool upper = p.y > c.y;
    if (upper) return right ? 1 : 0;
    return right ? 2 : 3;
}

void SceneObjectUtil::SetParentWithZeroPos(eng::Object* tr, eng::Object* holder) {
    if (!tr) return;
    tr->SetParent(holder, true);
    tr->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void SceneObjectUtil::DoShakeRotationZ(eng::Object* tr, std::function<void()> onComplete) {
    if (!tr) return;
    glm::vec3 before = tr->LocalScale();
    tr->SetLocalScale({before.x * 0.9f, before.y * 0.9f, 1.0f});
    eng::StartRoutine(*tr, Shake(eng::Ref<eng::Object>(tr), before, std::move(onComplete)));
}

} // namespace game
