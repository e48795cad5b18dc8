/*
 * Simulates one particle effect on the CPU. Start emits the burst, then each Step ages and moves
 * the living particles, removes the expired ones and emits what the rate calls for; Gather turns
 * the rest into coloured sprites. Step does nothing but record the position until Start has run,
 * so the burst appears at the last place given.
 */
#include "wkEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

wkPoint3 Add(const wkPoint3& a, const wkPoint3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

wkPoint3 Scale(const wkPoint3& a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}

wkPoint3 Normalised(const wkPoint3& a) {
    const float length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    // Written as a negation so that a NaN length also falls back to straight up, as a zero vector
    // does.
    if (!(length > 0.0f))
        return {0.0f, 1.0f, 0.0f};
    return Scale(a, 1.0f / length);
}

// Left-handed, y up: a positive yaw turns +z toward +x.
wkPoint3 TurnedBy(const wkPoint3& a, float yaw) {
    const float c = std::cos(yaw), s = std::sin(yaw);
    return {a.x * c + a.z * s, a.y, a.z * c - a.x * s};
}

uint32_t Channel(uint32_t argb, int shift) {
    return argb >> shift & 0xFFu;
}

uint32_t Blend(uint32_t from, uint32_t to, float t, uint32_t tint) {
    uint32_t out = 0;
    for (int shift : {24, 16, 8, 0}) {
        const float mixed =
            Channel(from, shift) + (float(Channel(to, shift)) - float(Channel(from, shift))) * t;
        // A tint channel of 255 changes nothing. From 200 to 100 at t = 0.25 gives 175, and a tint
        // of 128 brings that to about 87.8, rounded to 88.
        const float tinted = mixed * Channel(tint, shift) / 255.0f;
        out |= static_cast<uint32_t>(std::clamp(std::lround(tinted), 0l, 255l)) << shift;
    }
    return out;
}

} // namespace

wkEffect::wkEffect(std::string name, const wkEffectDefinition& definition, uint32_t seed)
    : name(std::move(name)), definition(definition), random(seed), direction(definition.direction) {}

void wkEffect::SetTarget(const wkPoint3& point) {
    target = point;
    hasTarget = true;
}

void wkEffect::Start() {
    if (started)
        return;
    started = true;
    Emit(definition.burst, position);
}

// Position, target and the random generator's state are kept, so a replay does not repeat the same
// random draws.
void wkEffect::Restart() {
    particles.clear();
    started = false;
    emitted = 0.0f;
    owed = 0.0f;
    Start();
}

float wkEffect::Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
}

wkPoint3 wkEffect::LaunchDirection() {
    // A target overrides direction and angle. The aim runs from the effect's position, not from
    // the particle's birth place.
    const wkPoint3 axis =
        Normalised(hasTarget ? Add(target, Scale(position, -1.0f)) : TurnedBy(direction, angle));
    // A random way within the spread around the axis: tilt off the axis, then turn round it.
    const float tilt = Uniform(0.0f, definition.spread);
    const float around = Uniform(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The helper must not be near parallel to the axis, or their cross product would shrink toward
    // zero and give no sure sideways direction.
    const wkPoint3 helper =
        std::fabs(axis.y) < 0.9f ? wkPoint3{0.0f, 1.0f, 0.0f} : wkPoint3{1.0f, 0.0f, 0.0f};
    const wkPoint3 side =
        Normalised({axis.y * helper.z - axis.z * helper.y, axis.z * helper.x - axis.x * helper.z,
                    axis.x * helper.y - axis.y * helper.x});
    // Axis and side are perpendicular unit vectors, so this product has unit length already, and
    // so has the direction returned.
    const wkPoint3 up = {axis.y * side.z - axis.z * side.y, axis.z * side.x - axis.x * side.z,
                         axis.x * side.y - axis.y * side.x};
    const wkPoint3 off = Add(Scale(side, std::cos(around)), Scale(up, std::sin(around)));
    return Add(Scale(axis, std::cos(tilt)), Scale(off, std::sin(tilt)));
}

wkPoint3 wkEffect::BirthPlace(const wkPoint3& origin) {
    if (!definition.followCamera)
        return origin;
    // Births are spread over a square centred on the origin: an area of 10 gives offsets from -5
    // to 5 in x and z.
    const float half = definition.area * 0.5f;
    return {origin.x + Uniform(-half, half), origin.y + definition.height, origin.z + Uniform(-half, half)};
}

void wkEffect::Emit(uint32_t count, const wkPoint3& origin) {
    // Particles beyond the cap are dropped, not put off: Step has already taken them from what is
    // owed.
    for (uint32_t i = 0; i < count && particles.size() < definition.maxParticles; ++i)
        particles.push_back({BirthPlace(origin), Scale(LaunchDirection(), definition.speed), 0.0f});
}

void wkEffect::Step(float seconds, const wkPoint3& origin) {
    position = origin;
    if (!started || !(seconds > 0.0f))
        return;
    for (Particle& particle : particles) {
        particle.age += seconds;
        // Velocity changes before position, so this step's gravity already counts in this step's
        // movement.
        particle.velocity.y -= definition.gravity * seconds;
        particle.position = Add(particle.position, Scale(particle.velocity, seconds));
    }
    // Expired particles go before the emission below, which frees their places under the cap. New
    // ones start at age 0 and first move in the next step.
    std::erase_if(particles, [this](const Particle& p) { return p.age >= definition.life; });
    const bool endless = definition.duration <= 0.0f;
    // The last step counts only the time left: with a duration of 2, 1.5 already emitted and a
    // step of 0.75, only 0.5 counts.
    const float emitting = endless ? seconds : std::clamp(definition.duration - emitted, 0.0f, seconds);
    emitted += emitting;
    owed += emitting * definition.rate;
    // The fraction is carried over, so short steps lose no particles: at a rate of 10 and steps of
    // 0.25, 2.5 are owed and 2 emitted, then 3 in the next step.
    const auto due = static_cast<uint32_t>(owed);
    owed -= static_cast<float>(due);
    Emit(due, origin);
}

bool wkEffect::IsOver() const {
    // An endless effect is never over. A timed one also waits for its last particle to expire.
    return started && definition.duration > 0.0f && emitted >= definition.duration && particles.empty();
}

void wkEffect::Gather(std::vector<wkParticleSprite>& out) const {
    if (hidden)
        return;
    for (const Particle& particle : particles)
        out.push_back({particle.position, definition.size,
                       Blend(definition.colour, definition.fade, particle.age / definition.life, tint)});
}
