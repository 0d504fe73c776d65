// Base64 (RFC 4648, with padding) for binary blocks of the document text form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendix {

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
// Ignores blanks; nothing for any other character outside the alphabet or bad padding.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace quendix
