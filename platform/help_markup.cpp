#include "platform/help_markup.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view HelpTags[] = {"html", "head", "meta",  "title", "body", "h1", "h2", "h3",
                                         "h4",   "p",    "br",    "hr",    "ul",   "ol", "li", "a",
                                         "b",    "i",    "table", "tr",    "th",   "td"};
constexpr std::string_view HelpAttributes[] = {"charset", "name", "href", "border", "cellpadding"};
// The tags that begin a line of the plain text.
constexpr std::string_view BlockTags[] = {"title", "h1", "h2", "h3", "h4",    "p", "br",
                                          "hr",    "ul", "ol", "li", "table", "tr"};

template <std::size_t N>
bool Among(const std::string_view (&names)[N], std::string_view name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct Attribute {
  std::string name;
  std::string_view value;
};

// One tag between its < and >: the name in lower case, whether it closes, its attributes.
struct Tag {
  std::string name;
  bool closing = false;
  std::vector<Attribute> attributes;
  bool wellFormed = true;
};

Tag ParseTag(std::string_view inside) {
  Tag tag;
  std::size_t at = 0;
  if (at < inside.size() && inside[at] == '/') tag.closing = true, ++at;
  const std::size_t nameStart = at;
  while (at < inside.size() && IsNameChar(inside[at])) ++at;
  tag.name = Lower(inside.substr(nameStart, at - nameStart));
  tag.wellFormed = !tag.name.empty();
  while (tag.wellFormed) {
    while (at < inside.size() && std::isspace(static_cast<unsigned char>(inside[at]))) ++at;
    if (at < inside.size() && inside[at] == '/') ++at;  // <br/>
    if (at >= inside.size()) break;
    const std::size_t start = at;
    while (at < inside.size() && IsNameChar(inside[at])) ++at;
    if (at == start) {
      tag.wellFormed = false;
      break;
    }
    Attribute attribute{Lower(inside.substr(start, at - start)), {}};
    if (at < inside.size() && inside[at] == '=') {
      ++at;
      const char quote = at < inside.size() ? inside[at] : '\0';
      if (quote == '"' || quote == '\'') {
        const std::size_t end = inside.find(quote, at + 1);
        if (end == std::string_view::npos) {
          tag.wellFormed = false;
          break;
        }
        attribute.value = inside.substr(at + 1, end - at - 1);
        at = end + 1;
      } else {
        const std::size_t valueStart = at;
        while (at < inside.size() && !std::isspace(static_cast<unsigned char>(inside[at]))) ++at;
        attribute.value = inside.substr(valueStart, at - valueStart);
      }
    }
    tag.attributes.push_back(std::move(attribute));
  }
  return tag;
}

// A number of one or two digits: a border or padding a page can afford.
bool IsSmallNumber(std::string_view value) {
  return !value.empty() && value.size() <= 2 &&
         std::all_of(value.begin(), value.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool AttributeFits(const Attribute& attribute) {
  if (!Among(HelpAttributes, attribute.name)) return false;
  if (attribute.name == "border" || attribute.name == "cellpadding") return IsSmallNumber(attribute.value);
  // A link leads to a place in the same page, never to another file the viewer would take unchecked.
  if (attribute.name == "href") return !attribute.value.empty() && attribute.value[0] == '#';
  return true;
}

// Calls visit(tag) for each tag and text(piece) for the text between them, in order, until visit
// returns false; false then, or when a comment or tag is left open (its rest is text).
template <typename TagVisit, typename TextVisit>
bool Walk(std::string_view html, TagVisit visit, TextVisit text) {
  std::size_t at = 0;
  while (at < html.size()) {
    const std::size_t open = html.find('<', at);
    text(html.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at));
    if (open == std::string_view::npos) return true;
    if (html.substr(open, 4) == "<!--") {
      const std::size_t end = html.find("-->", open + 4);
      if (end == std::string_view::npos) return text(html.substr(open)), false;
      at = end + 3;
      continue;
    }
    const std::size_t close = html.find('>', open + 1);
    if (close == std::string_view::npos) return text(html.substr(open)), false;
    const std::string_view inside = html.substr(open + 1, close - open - 1);
    at = close + 1;
    if (!inside.empty() && inside[0] == '!') continue;  // <!DOCTYPE html>
    if (!visit(ParseTag(inside))) return false;
  }
  return true;
}

void AppendEntityDecoded(std::string& out, std::string_view text) {
  struct Entity {
    std::string_view name;
    char c;
  };
  static constexpr Entity Entities[] = {{"&amp;", '&'},  {"&lt;", '<'},   {"&gt;", '>'},
                                        {"&quot;", '"'}, {"&#39;", '\''}, {"&nbsp;", ' '}};
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c == '&') {
      const auto entity = std::find_if(std::begin(Entities), std::end(Entities),
                                       [&](const Entity& e) { return text.substr(at, e.name.size()) == e.name; });
      if (entity != std::end(Entities)) {
        out += entity->c;
        at += entity->name.size();
        continue;
      }
    }
    // Line breaks in the source are blanks; the blocks make the lines.
    out += c == '\n' || c == '\r' || c == '\t' ? ' ' : c;
    ++at;
  }
}

bool IsCell(std::string_view name) { return name == "td" || name == "th"; }

// The parts of the tables as they open and close. The toolkit puts whatever stands out of place in
// a table (a cell outside a row, words between rows) in a table nested inside the one before, so
// one lost tag nests every later table, and each table nested so makes the layout about two and a
// half times as long.
class TableParts {
 public:
  // False when the tag breaks the shape: a table stands outside tables or in a cell, at most
  // HelpTableDepthLimit deep; a row stands right in a table and a cell right in a row; each part
  // closes before the one around it; any other tag stands outside tables or in a cell.
  bool Take(const Tag& tag) {
    const bool part = tag.name == "table" || tag.name == "tr" || IsCell(tag.name);
    if (!part) return InCellOrOutside();
    if (tag.closing) {
      if (open_.empty() || open_.back() != tag.name) return false;
      open_.pop_back();
      return true;
    }
    const bool placed = tag.name == "table" ? InCellOrOutside() && Tables() < HelpTableDepthLimit
                        : tag.name == "tr"  ? Top("table")
                                            : Top("tr");
    if (placed) open_.push_back(tag.name);
    return placed;
  }
  // False when words stand in a table but outside its cells.
  bool TakeText(std::string_view text) const {
    return InCellOrOutside() ||
           std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  }
  bool AllClosed() const { return open_.empty(); }

 private:
  bool Top(std::string_view name) const { return !open_.empty() && open_.back() == name; }
  bool InCellOrOutside() const { return open_.empty() || IsCell(open_.back()); }
  int Tables() const { return static_cast<int>(std::count(open_.begin(), open_.end(), "table")); }

  std::vector<std::string> open_;
};

}  // namespace

bool IsHelpMarkup(std::string_view html) {
  TableParts tables;
  bool textPlaced = true;
  const bool closed = Walk(
      html,
      [&](const Tag& tag) {
        if (!tag.wellFormed || !Among(HelpTags, tag.name)) return false;
        if (tag.closing && !tag.attributes.empty()) return false;
        if (!std::all_of(tag.attributes.begin(), tag.attributes.end(), AttributeFits)) return false;
        return textPlaced && tables.Take(tag);
      },
      [&](std::string_view text) { textPlaced = textPlaced && tables.TakeText(text); });
  return closed && textPlaced && tables.AllClosed();
}

std::string HelpPlainText(std::string_view html) {
  std::string out;
  bool inHead = false, inTitle = false;
  bool cellBefore = false;
  const auto newLine = [&] {
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (!out.empty() && out.back() != '\n') out += '\n';
  };
  Walk(
      html,
      [&](const Tag& tag) {
        if (tag.name == "head") inHead = !tag.closing;
        if (tag.name == "title") inTitle = !tag.closing;  // the title heads the text
        if (Among(BlockTags, tag.name)) {
          newLine();
          cellBefore = false;
        } else if ((tag.name == "td" || tag.name == "th") && !tag.closing) {
          if (cellBefore) out += ' ';
          cellBefore = true;
        }
        return true;
      },
      [&](std::string_view piece) {
        if (!inHead || inTitle) AppendEntityDecoded(out, piece);
      });
  newLine();
  return out;
}
