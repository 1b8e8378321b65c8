#pragma once
// The check of a written game folder (mkdata --check): every scenario folder's files, sizes and
// tables, the empty save slots, the province map blocks against the castles, the pictures, the
// anchors of the help files, the music and the effects.

#include <string>
#include <vector>

// One line per problem, naming the folder or file, the record and the field; empty when sound.
std::vector<std::string> GameFolderProblems(const std::string& gameFolder);
