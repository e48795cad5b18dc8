#include "kaScaledTimer.h"

#include "Game/Common/Util/kaFloatToInt.h"

#include "Engine/Api/wkIStream.h"
#include "Engine/Api/wkITimer.h"

#include <bit>
#include <cfloat>

namespace {
constexpr double kMillisecondsPerSecond = 1000.0;
// Saved games hold the timer's doubles as their memory images, which must be little-endian.
static_assert(std::endian::native == std::endian::little);
} // namespace

kaScaledTimer::kaScaledTimer(const wkITimer& source, Reading which, double initialSpeed)
    : clock(&source), parent(nullptr), reading(which), lastReading(Now()), speed(ValidSpeed(initialSpeed)) {}

kaScaledTimer::kaScaledTimer(const kaScaledTimer& source, double initialSpeed)
    : clock(nullptr), parent(&source), reading(source.reading), lastReading(Now()),
      speed(ValidSpeed(initialSpeed)) {}

double kaScaledTimer::Now() const {
    if (parent)
        return parent->ScaledNow();
    return reading == Reading::Time1 ? clock->GetTime1() : clock->GetTime2();
}

void kaScaledTimer::Tick() {
    const double now = Now();
    delta = speed * Elapsed(now, lastReading);
    lastReading = now;
    total += delta;
}

uint32_t kaScaledTimer::NowMs() const {
    // The low 32 bits of the 64-bit millisecond count.
    return static_cast<uint32_t>(kaFloatToInt<int64_t>(ScaledNow() * kMillisecondsPerSecond));
}

void kaScaledTimer::SetSpeed(double newSpeed) {
    newSpeed = ValidSpeed(newSpeed);
    if (newSpeed == speed)
        return;
    speed = newSpeed;
    lastReading = Now();
}

void kaScaledTimer::Reset() {
    delta = 0.0;
    total = 0.0;
    lastReading = Now();
}

void kaScaledTimer::Serialize(wkIStream& stream) {
    // Read into locals, so that a stream that fails half-way leaves the timer as it was.
    double savedTotal = total;
    double savedSpeed = speed;
    stream.Transfer(&savedTotal, sizeof savedTotal);
    stream.Transfer(&savedSpeed, sizeof savedSpeed);
    if (!stream.IsReading())
        return;
    total = savedTotal;
    speed = ValidSpeed(savedSpeed);
    delta = 0.0;
    lastReading = Now();
}

double kaScaledTimer::Elapsed(double later, double earlier) {
    return later >= earlier ? later - earlier : later + (DBL_MAX - earlier);
}

double kaScaledTimer::ValidSpeed(double requested) {
    // Written so that NaN, which compares false with everything, also counts as 0.
    return requested >= 0.0 ? requested : 0.0;
}

double kaScaledTimer::ScaledNow() const {
    return total + speed * Elapsed(Now(), lastReading);
}
