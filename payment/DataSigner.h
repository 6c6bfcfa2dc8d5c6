// What signs a payment order string: the algorithm's name as the signed
// string states it ("sign_type") and the signature of a text, ready to be
// placed in the signed string. Implementations decide thread use.
#pragma once

#include <optional>
#include <string>

namespace qzv {

class DataSigner {
 public:
  virtual ~DataSigner() = default;
  virtual std::string algorithmName() const = 0;
  // The escaped signature of `text`; nullopt when signing failed.
  virtual std::optional<std::string> signString(const std::string& text) = 0;
};

}  // namespace qzv
