// Placeholder until this module is written.
#include "frame/field_reader.h"

#include "frame/game.h"
#include "frame/not_built.h"

namespace vr {

// The size is taken from data_, because the parameter has already been moved from.
FieldReader::FieldReader(std::vector<uint8_t> data) : data_(std::move(data)) { end_ = data_.size(); }
// NotBuilt throws and never returns, so these bodies need no return value; the error message names
// the procedure called.
FieldReader FieldReader::Open(const GameFolder&, std::string_view) { NotBuilt("FieldReader::Open"); }
int16_t FieldReader::ReadInt() { NotBuilt("ReadInt"); }
std::string FieldReader::ReadStr() { NotBuilt("ReadStr"); }
std::string FieldReader::ReadFixed(int) { NotBuilt("ReadFixed"); }
bool FieldReader::AtEnd() const { NotBuilt("AtEnd"); }
int16_t NumberFromText(std::string_view) { NotBuilt("NumberFromText"); }

}  // namespace vr
