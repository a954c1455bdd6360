// SPDX-License-Identifier: MIT
// Strict split of the few URL forms the app hands to the network and the desktop.
#pragma once

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace engine::core {

/// Parts of an absolute URL. `port` is 0 when the URL names none.
struct UrlParts {
  std::string scheme;  // lower case
  std::string host;    // without brackets for IPv6 literals; empty for mailto
  int port = 0;
  std::string rest;    // path, query and fragment for web URLs; the address part for mailto
};

namespace detail {

inline bool isPrintableAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c <= 0x20 || c >= 0x7f) return false;  // spaces and controls must be percent-encoded
  return true;
}

inline bool isHostName(std::string_view h) {
  if (h.empty() || h.size() > 253 || h.front() == '.' || h.front() == '-') return false;
  for (unsigned char c : h)
    if (!std::isalnum(c) && c != '-' && c != '.' && c != '_') return false;
  return true;
}

inline bool isIpv6Literal(std::string_view h) {
  if (h.size() < 2) return false;
  for (unsigned char c : h)
    if (!std::isxdigit(c) && c != ':' && c != '.') return false;
  return h.find(':') != std::string_view::npos;
}

}  // namespace detail

/// Accepts only "http://host[:port][/...]", "https://..." (no user info, non-empty host)
/// and "mailto:address"; everything else, including any space or non-ASCII byte, is nullopt.
inline std::optional<UrlParts> parseUrl(std::string_view url) {
  if (!detail::isPrintableAscii(url)) return std::nullopt;
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  UrlParts parts;
  for (char c : url.substr(0, colon)) parts.scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string_view after = url.substr(colon + 1);

  if (parts.scheme == "mailto") {
    if (after.empty()) return std::nullopt;
    parts.rest = std::string(after);
    return parts;
  }
  if (parts.scheme != "http" && parts.scheme != "https") return std::nullopt;
  if (after.substr(0, 2) != "//") return std::nullopt;
  after.remove_prefix(2);
  const auto end = after.find_first_of("/?#");
  std::string_view authority = after.substr(0, end);
  parts.rest = end == std::string_view::npos ? std::string() : std::string(after.substr(end));
  if (authority.find('@') != std::string_view::npos) return std::nullopt;

  std::string_view host = authority;
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(1, close - 1);
    const std::string_view tail = authority.substr(close + 1);
    if (!tail.empty()) {
      if (tail.front() != ':') return std::nullopt;
      port = tail.substr(1);
      if (port.empty()) return std::nullopt;
    }
    if (!detail::isIpv6Literal(host)) return std::nullopt;
  } else {
    const auto portColon = authority.find(':');
    if (portColon != std::string_view::npos) {
      host = authority.substr(0, portColon);
      port = authority.substr(portColon + 1);
      if (port.empty()) return std::nullopt;
    }
    if (!detail::isHostName(host)) return std::nullopt;
  }
  if (!port.empty()) {
    if (port.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : port) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    parts.port = value;
  }
  parts.host = std::string(host);
  return parts;
}

/// A mailto URL with only the header fields a mail form may prefill from outside: subject,
/// body, cc and bcc (names compared without case). Any other field ("attach", "to", ...) is
/// dropped, so an address from settings or a server can never attach files or add
/// recipients. Other URLs come back unchanged.
inline std::string withSafeMailFields(std::string_view url) {
  const auto parts = parseUrl(url);
  if (!parts || parts->scheme != "mailto") return std::string(url);
  const std::string& rest = parts->rest;
  const auto q = rest.find('?');
  if (q == std::string::npos) return std::string(url);
  std::string out = std::string(url.substr(0, url.size() - rest.size())) + rest.substr(0, q);
  char sep = '?';
  std::string_view fields = std::string_view(rest).substr(q + 1);
  while (!fields.empty()) {
    const auto amp = fields.find('&');
    const std::string_view field = fields.substr(0, amp);
    fields = amp == std::string_view::npos ? std::string_view() : fields.substr(amp + 1);
    std::string name;
    for (char c : field.substr(0, field.find('='))) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "subject" || name == "body" || name == "cc" || name == "bcc") {
      out += sep;
      out += field;
      sep = '&';
    }
  }
  return out;
}

/// True for a well-formed http or https URL (the only ones the network layer fetches).
inline bool isWebUrl(std::string_view url) {
  const auto p = parseUrl(url);
  return p && p->scheme != "mailto";
}

}  // namespace engine::core
