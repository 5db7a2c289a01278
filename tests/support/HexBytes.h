#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace gsod::test {

// "F0 41 10" -> bytes; whitespace of any kind separates the bytes.
inline std::vector<std::uint8_t> hexBytes(std::string_view text) {
  std::vector<std::uint8_t> out;
  std::istringstream in{std::string(text)};
  for (std::string token; in >> token;) out.push_back(static_cast<std::uint8_t>(std::stoul(token, nullptr, 16)));
  return out;
}

inline std::vector<std::uint8_t> joined(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A GS DT1 message for the address and data bytes, its checksum worked
// out here rather than by the code under test.
inline std::vector<std::uint8_t> gsDataSet(std::vector<std::uint8_t> addressAndData, std::uint8_t device = 0x10) {
  unsigned sum = 0;
  for (std::uint8_t b : addressAndData) sum += b;
  // Filled in place: GCC 12 warns of a bounds problem there is not when
  // the vector grows by insert.
  const std::uint8_t header[] = {0xF0, 0x41, device, 0x42, 0x12};
  std::vector<std::uint8_t> out(std::size(header) + addressAndData.size() + 2);
  std::copy(std::begin(header), std::end(header), out.begin());
  std::copy(addressAndData.begin(), addressAndData.end(), out.begin() + std::size(header));
  out[out.size() - 2] = static_cast<std::uint8_t>((128 - sum % 128) % 128);
  out.back() = 0xF7;
  return out;
}

inline std::span<const std::uint8_t> asBytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace gsod::test
