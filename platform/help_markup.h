#pragma once
// What the help viewer lays out as a page. A damaged or foreign help file can hold markup whose
// layout takes the toolkit minutes (tables nested deep or left open, margins of whole pages), so a
// page is shown as such only when it keeps to the markup a help book of ours is written in; any
// other file is shown as its plain text, which still reads.

#include <string>
#include <string_view>

// Tables nested deeper than this are refused; a help book needs no table inside a table.
constexpr int HelpTableDepthLimit = 3;

// True when every tag is one a help book uses, with its few attributes and small numbers in them,
// every comment and tag is closed, and every table is whole: its rows right in it, their cells right
// in them, words only in the cells, each part closed inside the one around it, a table only in a
// cell and at most HelpTableDepthLimit deep.
bool IsHelpMarkup(std::string_view html);

// The text of a page without its markup: a line for each block (paragraph, heading, item, table
// row), cells apart by a blank, the usual entities decoded; of the head only the title.
std::string HelpPlainText(std::string_view html);
