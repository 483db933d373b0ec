#pragma once
// acedTextBox on the database's text-metric model (db/TextMetrics.h).

#include "db/Resbuf.h"

// The box of a text: args is a text's data list (acdbEntGet of a TEXT,
// ATTRIB or ATTDEF) or any list holding group 1; groups that are missing take
// the current text style (7), TEXTSIZE (40), width factor 1 (41), no oblique
// (51) and no mirroring (71). p1 and p2 are the lower-left and upper-right
// corners relative to the insertion point, along the text's own direction
// (its rotation is not applied), as the host gives them. RTERROR without a
// text group.
//
// A multiline text's list (group 0 "MTEXT" or the marker "AcDbMText") is read
// as one: contents from groups 3 and 1, text height 40 (else TEXTSIZE),
// reference width 41, attachment 71, line-spacing factor 44. Its box holds
// what its lines show, laid out in its frame as the text-metric model lays
// them, relative to its location (10) and along its direction (11, 50): the
// attachment moves the box, the direction does not turn it. Every drawing
// direction (72) is laid out left to right, as the model lays every
// multiline text. A text that shows nothing gives both corners at the
// frame's top left.
int acedTextBox(const resbuf* args, ads_point p1, ads_point p2);
