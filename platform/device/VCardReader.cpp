/*
 * Turns vCard text into contacts in one pass over the unfolded lines. Each line is split at its
 * first colon; the head gives the property and says whether the value needs quoted-printable
 * decoding. BEGIN opens an empty contact, the properties inside fill it, and END adds it to the
 * result, so a card cut off before its END is dropped. Lines without a colon or outside a card are
 * passed over.
 */
#include "platform/device/VCardReader.h"

#include <algorithm>
#include <cctype>

namespace qzv {
namespace {

std::string upper(std::string_view text) {
  std::string out(text);
  // toupper is undefined for negative values other than EOF, so bytes above 0x7F must arrive as
  // unsigned char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

// Physical lines joined where a line break is followed by a space or a tab.
std::vector<std::string> unfold(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Only the first space or tab is dropped: "NOTE:ab" followed by a line of two spaces and "cd"
    // becomes "NOTE:ab cd".
    if (!lines.empty() && !line.empty() && (line.front() == ' ' || line.front() == '\t'))
      lines.back().append(line.substr(1));
    else
      lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

std::string unescape(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept.
    if (value[i] == '\\' && i + 1 < value.size()) {
      char next = value[++i];
      out += (next == 'n' || next == 'N') ? '\n' : next;
    } else {
      out += value[i];
    }
  }
  return out;
}

std::string trim(std::string text) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
  text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
  return text;
}

// "Family;Given;Middle;Prefix;Suffix" as "Family Given Middle" without empty parts,
// the way a Chinese address book shows a name: family name first, no space between CJK parts.
std::string nameFromParts(std::string_view value) {
  std::vector<std::string> parts;
  std::string part;
  for (std::size_t i = 0; i <= value.size(); ++i) {
    // The end of the value closes the last part, and a ";" after a backslash does not split.
    // "A;B;;Dr" gives four parts, of which the first three make "A B".
    if (i == value.size() || (value[i] == ';' && (i == 0 || value[i - 1] != '\\'))) {
      parts.push_back(trim(unescape(part)));
      part.clear();
    } else {
      part += value[i];
    }
  }
  std::string name;
  for (std::size_t i = 0; i < std::min<std::size_t>(parts.size(), 3); ++i) {
    if (parts[i].empty()) continue;
    bool ascii = std::all_of(parts[i].begin(), parts[i].end(), [](unsigned char c) { return c < 0x80; });
    if (!name.empty() && ascii) name += ' ';
    name += parts[i];
  }
  return name;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string decodeQuotedPrintable(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Both digits must lie inside the value: "=41" has size 3, so index 2 is still allowed and
    // gives 4 * 16 + 1 = 65, "A". An "=" without two hex digits stays as it is.
    int high = i + 2 < value.size() ? hexDigit(value[i + 1]) : -1;
    int low = i + 2 < value.size() ? hexDigit(value[i + 2]) : -1;
    if (value[i] == '=' && high >= 0 && low >= 0) {
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += value[i];
    }
  }
  return out;
}

}  // namespace

std::vector<Contact> VCardReader::read(std::string_view text) {
  std::vector<Contact> people;
  Contact current;
  std::string fromParts;
  bool inCard = false;
  std::vector<std::string> lines = unfold(text);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string head = upper(line.substr(0, colon));
    std::string value = line.substr(colon + 1);
    if (head.find("QUOTED-PRINTABLE") != std::string::npos) {
      // A soft line break ("=" at the end) continues on the next line.
      while (!value.empty() && value.back() == '=' && index + 1 < lines.size()) {
        value.pop_back();
        // Advancing index consumes the joined line, so the outer loop does not parse it as a
        // property.
        value += lines[++index];
      }
      value = decodeQuotedPrintable(value);
    }
    std::string property = head.substr(0, head.find(';'));
    // A group prefix is dropped: "item1.TEL" becomes "TEL". Parameters are cut first, so a dot
    // among them is not mistaken for the end of a prefix.
    if (std::size_t dot = property.find('.'); dot != std::string::npos) property = property.substr(dot + 1);
    if (property == "BEGIN" && upper(trim(value)) == "VCARD") {
      current = Contact{};
      fromParts.clear();
      inCard = true;
    } else if (!inCard) {
      continue;
    } else if (property == "END") {
      // Decided at END, so a name from FN wins over N whichever comes first.
      if (current.name.empty()) current.name = fromParts;
      people.push_back(std::move(current));
      inCard = false;
    } else if (property == "FN") {
      current.name = trim(unescape(value));
    } else if (property == "N") {
      fromParts = nameFromParts(value);
    } else if (property == "TEL") {
      std::string number = trim(unescape(value));
      // A number given as a URI, "tel:123", is kept as "123".
      if (upper(number.substr(0, 4)) == "TEL:") number = number.substr(4);
      if (!number.empty()) current.phoneNumbers.push_back(number);
    } else if (property == "EMAIL") {
      std::string email = trim(unescape(value));
      if (!email.empty()) current.emails.push_back(email);
    }
  }
  return people;
}

}  // namespace qzv
