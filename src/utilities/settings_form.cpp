/*
 * Converts the settings between numbers and the texts of the form. settingsTexts formats them for
 * display; checkSettings parses them back and returns either a full set of values or the notice of
 * the first failed check. The two must agree on the span: SpanWholeArchive shows as "0", and "0"
 * becomes SpanWholeArchive again in memory.
 */
#include "utilities/settings_form.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/numbers.h"

namespace kp::utilities {

namespace {

// std::to_chars ignores the C locale, which the toolkit sets from the environment.
template <class T>
std::string generalText(T v, int digits) {
  char buf[64];
  // With at most 15 digits asked for, the text stays well below 64 characters, so r.ec is not
  // tested.
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
  return std::string(buf, r.ptr);
}

}  // namespace

SettingsTexts settingsTexts(int16_t limiteFrequenza, std::span<const float, KindsOfBet> quote,
                            std::span<const double, KindsOfBet> puntateMinime) {
  SettingsTexts t;
  t.limite = limiteFrequenza == SpanWholeArchive ? "0" : std::to_string(limiteFrequenza);
  for (int i = 0; i < KindsOfBet; ++i) {
    t.quota[i] = generalText(quote[i], 7);
    t.puntata[i] = generalText(puntateMinime[i], 15);
  }
  return t;
}

Checked<SettingsValues> checkSettings(const SettingsTexts& texts) {
  SettingsValues v;
  const Notice badValues{MsgSettingsValues, MsgIcon::Exclamation};
  for (int i = 0; i < KindsOfBet; ++i) {
    const double odds = leadingNumber(texts.quota[i]);
    const double stake = leadingNumber(texts.puntata[i]);
    if (odds == 0 || stake == 0) return badValues;
    // A value its field cannot hold would be stored as 0 or infinity.
    const float odds32 = static_cast<float>(odds);
    // For example, 1e-50 passes the zero test above as a double but narrows to 0 here.
    if (odds32 == 0 || !std::isfinite(odds32) || !std::isfinite(stake)) return badValues;
    v.Quote[i] = odds32;
    v.PuntateMinime[i] = stake;
  }
  const double span = leadingNumber(texts.limite);
  // The range is tested before the cast to int16_t: 32767.5 rounds to 32768 and is refused, while
  // 0.5 rounds to 0 and so means the whole archive.
  if (span < 0 || roundHalfEven(span) > std::numeric_limits<int16_t>::max())
    return Notice{MsgSettingsSpan, MsgIcon::Exclamation};
  v.spanToWrite = static_cast<int16_t>(roundHalfEven(span));
  v.LimiteFrequenza = v.spanToWrite == 0 ? SpanWholeArchive : v.spanToWrite;
  return v;
}

}  // namespace kp::utilities
