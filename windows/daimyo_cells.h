#pragma once
// Where the house grid's cells go: the grid window of the diplomatic commands, or what a test reads.

class DaimyoCellSink {
 public:
  virtual ~DaimyoCellSink() = default;
  // The cell of house 0-60: its text and colour type (as ListLineColour takes it).
  virtual void SetItem(int house, const char* text, int colourType) = 0;
};
