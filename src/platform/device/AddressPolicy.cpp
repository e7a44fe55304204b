/*
 * Decides whether an address may be opened, by an allow list of schemes: http, https and one
 * configurable store scheme. check first rejects bad lengths and characters, then splits off the
 * scheme, and for web addresses has host_of examine the host and port. The first rule broken ends
 * the check and supplies the reason.
 */
#include "platform/device/AddressPolicy.h"

#include <cctype>

namespace eng {

namespace {

AddressVerdict refuse(std::string reason) { return {false, std::move(reason)}; }

std::string lower(std::string_view s) {
  // tolower is undefined for negative values, which a plain char can hold for bytes above 0x7f.
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// ASCII only and independent of the locale, unlike std::isalpha.
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The host part of "//authority/...": after any "user@", before any ":port".
std::string_view host_of(std::string_view rest, std::string& problem) {
  if (rest.substr(0, 2) != "//") {
    problem = "no '//' after the scheme";
    return {};
  }
  std::string_view authority = rest.substr(2);
  // The authority ends at the first of these, so an '@' or ':' in the path is not taken for a user
  // or port: "//host/a@b" leaves "host".
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  std::string_view port;
  // Brackets are handled before the search for a colon because IPv6 hosts contain colons:
  // "[::1]:80" splits into "[::1]" and ":80".
  if (!host.empty() && host.front() == '[') {  // [IPv6]
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos) {
      problem = "unclosed '[' in the host";
      return {};
    }
    port = host.substr(close + 1);
    host = host.substr(0, close + 1);
    if (!port.empty() && port.front() != ':') {
      problem = "text after the host's ']'";
      return {};
    }
  } else if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
    port = host.substr(colon);
    host = host.substr(0, colon);
  }
  if (!port.empty()) {
    // Both branches leave the colon on the port, so a bare ":" arrives here and is refused as
    // having no digits, while ":8080" passes.
    port.remove_prefix(1);
    bool digits = !port.empty() && port.size() <= 5;
    for (char c : port) digits = digits && is_digit(c);
    if (!digits) {
      problem = "the port is not a number";
      return {};
    }
  }
  // An empty problem is the caller's sign of success. "//:80" ends up here, its port being valid
  // but its host empty.
  if (host.empty()) problem = "no host";
  return host;
}

}  // namespace

AddressPolicy::AddressPolicy(std::string store_scheme) : store_scheme_(std::move(store_scheme)) {}

AddressVerdict AddressPolicy::check(std::string_view address) const {
  if (address.empty()) return refuse("empty address");
  if (address.size() > kMaxLength)
    return refuse("longer than " + std::to_string(kMaxLength) + " characters (" + std::to_string(address.size()) +
                  ")");
  for (char c : address) {
    // Unsigned, so UTF-8 bytes of 0x80 and above pass; as negative chars they would count as
    // control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return refuse("contains a control character");
    if (c == ' ') return refuse("contains a space");
    if (c == '"' || c == '\'' || c == '`') return refuse("contains a quote");
    if (c == '\\') return refuse("contains a backslash");
  }

  // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
  std::size_t colon = 0;
  while (colon < address.size() && (is_alpha(address[colon]) || (colon > 0 && (is_digit(address[colon]) ||
                                                                                address[colon] == '+' ||
                                                                                address[colon] == '-' ||
                                                                                address[colon] == '.'))))
    ++colon;
  if (colon == 0 || colon >= address.size() || address[colon] != ':') return refuse("no scheme");
  const std::string scheme = lower(address.substr(0, colon));
  const std::string_view rest = address.substr(colon + 1);

  if (scheme == "http" || scheme == "https") {
    std::string problem;
    (void)host_of(rest, problem);
    if (!problem.empty()) return refuse(problem + " in a " + scheme + " address");
    return {true, {}};
  }
  // An empty store scheme turns this branch off. The web schemes are tested first, so naming one
  // of them as the store's does not skip the host check.
  if (!store_scheme_.empty() && scheme == lower(store_scheme_)) {
    if (rest.empty() || rest == "//") return refuse("nothing after the " + scheme + " scheme");
    return {true, {}};
  }
  return refuse("scheme '" + scheme + "' is not allowed");
}

}  // namespace eng
