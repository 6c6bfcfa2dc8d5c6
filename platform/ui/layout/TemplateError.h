// A layout template or a style that cannot be used: a missing file,
// malformed XML, an unknown element or attribute, a bad CSS value. The
// message names the file and the line ("LoginBoard_iPhone.xml:12: bad
// colour \"#12\" for color").
#pragma once

#include <stdexcept>
#include <string>

namespace qzv {

class TemplateError : public std::runtime_error {
 public:
  TemplateError(std::string file, int line, const std::string& message)
      : std::runtime_error(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message),
        file_(std::move(file)),
        line_(line) {}

  const std::string& file() const { return file_; }
  int line() const { return line_; }  // 0 when the error concerns the whole file

 private:
  std::string file_;
  int line_;
};

// A CSS text that cannot be used, with the line within that text; the
// template reader turns it into a TemplateError naming the file.
class CssError : public std::runtime_error {
 public:
  CssError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

}  // namespace qzv
