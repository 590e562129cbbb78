/*
 * Expands printf-style formats over a list of typed arguments. The run loop parses each directive
 * into a Spec, takes the next argument and hands both to formatOne, which turns the value into
 * text by verb and type and lets pad apply sign and width. Misuse such as a missing argument or a
 * wrong type becomes visible "%!" text in the output. vformat and verrorf share this loop; the
 * latter also collects the errors printed with %w so that they become causes.
 */
#include "base/format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "base/utf8.h"

namespace base {

namespace {

std::string nonFinite(double v) {
  if (std::isnan(v)) return "NaN";
  return v > 0 ? "+Inf" : "-Inf";
}

// Lays out shortest digits the way %v does: exponent form when the decimal
// exponent is below -4 or at least 6, plain decimal otherwise.
template <typename F>
std::string shortest(F v) {
  if (!std::isfinite(v)) return nonFinite(static_cast<double>(v));
  char sci[64];
  // Converting in the type F matters: 0.1f gives "0.1" as a float but would show extra digits if
  // widened to double first.
  auto r = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific);
  std::string_view s(sci, static_cast<size_t>(r.ptr - sci));
  size_t e = s.find('e');
  // The exponent text carries a sign and at least two digits; atoi copes with both, so "-05" gives
  // -5 and "+06" gives 6.
  int exp = std::atoi(std::string(s.substr(e + 1)).c_str());
  // 123456 is 1.23456e+05, so exponent 5 goes on to plain decimal, while 1e6 has exponent 6 and
  // keeps "1e+06".
  if (exp < -4 || exp >= 6) return std::string(s);
  char fix[400];
  auto f = std::to_chars(fix, fix + sizeof fix, v, std::chars_format::fixed);
  return std::string(fix, f.ptr);
}

// One parsed directive. A width or precision of -1 means it was not given, which differs from an
// explicit 0: "%f" prints six decimals, "%.0f" none.
struct Spec {
  bool zero = false, minus = false, plus = false, space = false, sharp = false;
  int width = -1;
  int precision = -1;
  char verb = 0;
};

void pad(std::string& out, std::string body, const Spec& sp, bool numeric) {
  // The sign is added before the length is measured, so it counts towards the width. Plus wins
  // over space when both flags are set.
  if (sp.plus && numeric && !body.empty() && body[0] != '-' && body[0] != '+') body = "+" + body;
  else if (sp.space && numeric && !body.empty() && body[0] != '-' && body[0] != '+') body = " " + body;
  // Width counts code points, not bytes, so a two-byte letter takes one column.
  int n = static_cast<int>(utf8::countRunes(body));
  // An unset width of -1 also ends here, and text longer than the width is never cut.
  if (sp.width <= n) {
    out += body;
    return;
  }
  size_t fill = static_cast<size_t>(sp.width - n);
  // Tested before the zero flag, so left alignment wins and zeros are never added on the right.
  if (sp.minus) {
    out += body;
    out.append(fill, ' ');
  } else if (sp.zero && numeric) {
    // Zeros go between sign and digits: "%06d" of -42 writes "-", three zeros, then "42", giving
    // "-00042".
    size_t signLen = (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ')) ? 1 : 0;
    out += body.substr(0, signLen);
    out.append(fill, '0');
    out += body.substr(signLen);
  } else {
    out.append(fill, ' ');
    out += body;
  }
}

// Negative values keep a minus sign in hexadecimal as well: -255 with 'x' gives "-ff", not a two's
// complement pattern. The buffer is ample, as a 64-bit value needs at most 20 characters here.
std::string integerText(const FormatArg& a, char verb) {
  int base = (verb == 'x' || verb == 'X') ? 16 : 10;
  char buf[80];
  std::to_chars_result r;
  if (a.type() == FormatArg::Type::Int) r = std::to_chars(buf, buf + sizeof buf, a.asInt(), base);
  else r = std::to_chars(buf, buf + sizeof buf, a.asUint(), base);
  std::string s(buf, r.ptr);
  if (verb == 'X')
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string floatText(double v, bool is32, const Spec& sp) {
  switch (sp.verb) {
    case 'f':
    case 'F':
      // A 32-bit value arrives widened to double, so narrowing it back loses nothing.
      return formatFixed(is32 ? static_cast<double>(static_cast<float>(v)) : v, sp.precision < 0 ? 6 : sp.precision);
    case 'e': {
      if (!std::isfinite(v)) return nonFinite(v);
      char buf[400];
      auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, sp.precision < 0 ? 6 : sp.precision);
      return std::string(buf, r.ptr);
    }
    default:
      // Narrowing first picks the float overload, whose shortest digits are those that identify a
      // float rather than a double.
      return is32 ? formatFloat32(static_cast<float>(v)) : formatFloat(v);
  }
}

// Names the argument's type and value next to the verb that does not fit it: "%d" given "x" yields
// "%!d(string=x)". Width and flags are not applied.
std::string badVerb(const Spec& sp, const FormatArg& a) {
  std::string t;
  switch (a.type()) {
    case FormatArg::Type::Int: t = "int=" + integerText(a, 'd'); break;
    case FormatArg::Type::Uint: t = "uint=" + integerText(a, 'd'); break;
    case FormatArg::Type::Float64: t = "float64=" + formatFloat(a.asFloat64()); break;
    case FormatArg::Type::Float32: t = "float32=" + formatFloat32(a.asFloat32()); break;
    case FormatArg::Type::Text: t = "string=" + std::string(a.asText()); break;
    case FormatArg::Type::Err: t = "error=" + a.asError().text(); break;
    case FormatArg::Type::Bool: t = std::string("bool=") + (a.asBool() ? "true" : "false"); break;
  }
  return std::string("%!") + sp.verb + "(" + t + ")";
}

// A verb that suits the argument's type returns from inside the switch. Leaving the switch by
// break means a mismatch or an unknown verb, which falls through to badVerb at the end.
void formatOne(std::string& out, const Spec& sp, const FormatArg& a) {
  using T = FormatArg::Type;
  switch (sp.verb) {
    case 'v':
      switch (a.type()) {
        case T::Int:
        case T::Uint: return pad(out, integerText(a, 'd'), sp, true);
        case T::Float64: return pad(out, formatFloat(a.asFloat64()), sp, true);
        case T::Float32: return pad(out, formatFloat32(a.asFloat32()), sp, true);
        case T::Text: return pad(out, std::string(a.asText()), sp, false);
        // An empty Error prints as <nil> here, whereas %s prints its empty text.
        case T::Err: return pad(out, a.asError().ok() ? "<nil>" : a.asError().text(), sp, false);
        case T::Bool: return pad(out, a.asBool() ? "true" : "false", sp, false);
      }
      return;
    case 'd':
    case 'x':
    case 'X':
      if (a.type() == T::Int || a.type() == T::Uint) return pad(out, integerText(a, sp.verb), sp, true);
      break;
    case 'g':
    case 'f':
    case 'F':
    case 'e':
      if (a.type() == T::Float64) return pad(out, floatText(a.asFloat64(), false, sp), sp, true);
      if (a.type() == T::Float32) return pad(out, floatText(a.asFloat32(), true, sp), sp, true);
      break;
    case 's':
      if (a.type() == T::Text) return pad(out, std::string(a.asText()), sp, false);
      if (a.type() == T::Err) return pad(out, a.asError().text(), sp, false);
      break;
    case 'q':
      if (a.type() == T::Text) return pad(out, quote(a.asText()), sp, false);
      if (a.type() == T::Err) return pad(out, quote(a.asError().text()), sp, false);
      break;
    case 'w':
      if (a.type() == T::Err) return pad(out, a.asError().ok() ? "%!w(<nil>)" : a.asError().text(), sp, false);
      break;
    case 't':
      if (a.type() == T::Bool) return pad(out, a.asBool() ? "true" : "false", sp, false);
      break;
    default:
      break;
  }
  out += badVerb(sp, a);
}

// Does the work for both public entry points. A null wrapped means the caller wants text only; %w
// then prints the error without recording it.
std::string run(std::string_view fmt, std::initializer_list<FormatArg> args, std::vector<Error>* wrapped) {
  std::string out;
  out.reserve(fmt.size() + 16);
  auto next = args.begin();
  for (size_t i = 0; i < fmt.size(); ++i) {
    char c = fmt[i];
    if (c != '%') {
      out += c;
      continue;
    }
    Spec sp;
    ++i;
    for (; i < fmt.size(); ++i) {
      char f = fmt[i];
      // A leading 0 is a flag, not part of the width: "%08X" sets zero and leaves 8 for the width
      // loop.
      if (f == '0') sp.zero = true;
      else if (f == '-') sp.minus = true;
      else if (f == '+') sp.plus = true;
      else if (f == ' ') sp.space = true;
      else if (f == '#') sp.sharp = true;
      else break;
    }
    // The first digit replaces the -1 marker with 0 before it is added; "12" goes from -1 to 1 to
    // 12.
    for (; i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9'; ++i) sp.width = (sp.width < 0 ? 0 : sp.width) * 10 + (fmt[i] - '0');
    if (i < fmt.size() && fmt[i] == '.') {
      // A point without digits means precision 0, not the default.
      sp.precision = 0;
      for (++i; i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9'; ++i) sp.precision = sp.precision * 10 + (fmt[i] - '0');
    }
    // The format ended inside a directive. Arguments not yet used are still reported as extra
    // below.
    if (i >= fmt.size()) {
      out += "%!(NOVERB)";
      break;
    }
    sp.verb = fmt[i];
    // Handled before an argument is taken, so "%%" uses none up.
    if (sp.verb == '%') {
      out += '%';
      continue;
    }
    if (next == args.end()) {
      out += std::string("%!") + sp.verb + "(MISSING)";
      continue;
    }
    // The argument is used up even if its type turns out not to fit, which keeps later directives
    // in step.
    const FormatArg& a = *next++;
    // Stores a copy of the Error, since the FormatArg holds only a pointer to the caller's object.
    // Empty errors are left out but still printed.
    if (sp.verb == 'w' && wrapped && a.type() == FormatArg::Type::Err && a.asError().failed()) wrapped->push_back(a.asError());
    formatOne(out, sp, a);
  }
  if (next != args.end()) {
    out += "%!(EXTRA ";
    for (bool first = true; next != args.end(); ++next, first = false) {
      if (!first) out += ", ";
      Spec sp;
      // Extra arguments print in default form without padding: "a" with a spare 1 gives "a%!(EXTRA
      // 1)".
      sp.verb = 'v';
      formatOne(out, sp, *next);
    }
    out += ")";
  }
  return out;
}

}  // namespace

std::string vformat(std::string_view fmt, std::initializer_list<FormatArg> args) { return run(fmt, args, nullptr); }

Error verrorf(std::string_view fmt, std::initializer_list<FormatArg> args) {
  std::vector<Error> wrapped;
  std::string text = run(fmt, args, &wrapped);
  // With no %w the vector is empty, and the result is still a failed Error, just without causes.
  return Error::wrap(std::move(text), std::move(wrapped));
}

std::string formatFloat(double v) { return shortest(v); }
std::string formatFloat32(float v) { return shortest(v); }

std::string formatFixed(double v, int decimals) {
  if (!std::isfinite(v)) return nonFinite(v);
  char buf[400];
  // Rounds the exact binary value, with ties to even: 0.125 to two decimals gives "0.12".
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return nonFinite(v);
  return std::string(buf, r.ptr);
}

std::string quote(std::string_view s) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  size_t i = 0;
  while (i < s.size()) {
    auto d = utf8::decode(s.substr(i));
    // An invalid sequence is escaped one byte at a time, and decoding resumes at the very next
    // byte, so valid text after it survives.
    if (!d.valid) {
      unsigned char b = static_cast<unsigned char>(s[i]);
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
      i += 1;
      continue;
    }
    char32_t r = d.rune;
    switch (r) {
      case '\a': out += "\\a"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\v': out += "\\v"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        // Values here are at most 0x7f, so two hex digits suffice: 0x01 becomes \x01.
        if (r < 0x20 || r == 0x7f) {
          out += "\\x";
          out += kHex[r >> 4];
          out += kHex[r & 15];
        } else if (!utf8::isPrintable(r)) {
          char buf[12];
          // Code points beyond 0xFFFF need the eight-digit form; with prefix and terminator that
          // takes 11 of the 12 bytes.
          if (r > 0xFFFF) {
            std::snprintf(buf, sizeof buf, "\\U%08x", static_cast<unsigned>(r));
          } else {
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(r));
          }
          out += buf;
        } else {
          // Copies the original bytes instead of encoding the rune again.
          out.append(s.substr(i, d.length));
        }
    }
    i += d.length;
  }
  out += '"';
  return out;
}

}  // namespace base
