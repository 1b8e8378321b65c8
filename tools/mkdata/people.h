#pragma once
// The people of every date: the roster of historical generals with our own ratings, the houses in
// their geographic order, and the name parts that invented retainers are made of.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "tools/mkdata/geography.h"
#include "tools/mkdata/source_reader.h"

// A name a general bears from a year on (UTF-8).
struct PersonName {
  int year = 0;
  std::string family;
  std::string given;
};

struct Person {
  SourceLine at;
  std::vector<PersonName> names;  // oldest first
  int born = 0;
  int life = 0;  // the age from which illness can take him
  int military = 0;
  int intellect = 0;
  int politics = 0;
  uint8_t home = 0;

  // The name borne in the given year.
  const PersonName& NameIn(int year) const;
};

struct HouseMaster {
  SourceLine at;
  std::string key;
  uint8_t home = 0;
  int caution = 0;
  int mobilisationStep = 0;
};

struct People {
  std::vector<Person> persons;
  std::vector<HouseMaster> houses;  // north-east to south-west: the order of house ids
  std::vector<std::string> families[RegionCount];
  std::vector<std::string> givenFirst;
  std::vector<std::string> givenSecond;

  // The person known by any of his names (family and given name written together); an unknown or
  // ambiguous name is an error at the line.
  std::size_t FindPerson(const SourceLine& at, const std::string& name) const;
  std::size_t FindHouse(const SourceLine& at, const std::string& key) const;

  std::map<std::string, std::vector<std::size_t>> byName;
  std::map<std::string, std::size_t> houseByKey;
};

// Reads people/generals.tsv, people/houses.tsv and people/name_parts.tsv under the data folder.
People LoadPeople(const std::string& dataFolder, const Geography& geo);

// The 12-byte name of the record: family right-aligned in 6 bytes, given name left-aligned in 6,
// both in code page 932 and padded with blanks.
std::string RecordName(const SourceLine& at, const std::string& family, const std::string& given);
