#pragma once
// The HEADER section: every variable is kept in the database's header store
// as read, and written back with the version and handle seed of the new file.

#include "db/HeaderVariables.h"
#include "dxf/DxfOut.h"
#include "dxf/DxfSections.h"

#include <string>

namespace kx::dxf {

class TextDecoder;

// The file version named by $ACADVER as a number of the AC10xx family
// (1009 for R12, 1015 for R2000, 1021 for R2007 ...); 1009 when absent.
int VersionNumber(std::string_view acadver);

// Sets the decoder from $ACADVER and $DWGCODEPAGE, then stores every variable
// (each value checked against its group code). Returns the version number.
int ReadHeader(const Record& header, TextDecoder& decoder, kx::HeaderVariables& out);

// Converts read tags to the database's kept form (strings decoded to UTF-8).
void AppendTag(kx::DxfTags& out, const Tag& tag, TextDecoder& decoder);
void WriteTags(const kx::DxfTags& tags, TagWriter& w);

// The version a drawing is written in: the one it was read in, from R2000
// (AC1015) to R2018 (AC1032); older drawings as R2000, one in between as the
// next, a drawing not read from a file as R2018.
int OutputVersion(const kx::HeaderVariables& vars);
// The code page the texts of a drawing written in this version are in
// ($DWGCODEPAGE before R2007, when iconv knows it, else ANSI_1252); empty
// for UTF-8.
std::string OutputCodePage(const kx::HeaderVariables& vars, int version);

// Writes the variables; $ACADVER and $HANDSEED are the writer's, and
// $ACADMAINTVER is kept only when the version is the one read.
void WriteHeader(const kx::HeaderVariables& vars, int version, std::uint64_t handseed, TagWriter& w);

} // namespace kx::dxf
