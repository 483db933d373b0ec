/*
 * Settles ownership for the records: a bubble deletes its text and circle, a dimension its copied
 * entity and an axis its line; other links are left alone.
 */
#include "Axis/AxisRecords.h"

#include "db/AcDbCircle.h"
#include "db/AcDbDimension.h"
#include "db/AcDbText.h"

AxisSymbolData::AxisSymbolData(AcDbText* text, AcDbCircle* circle) : pText(text), pCircle(circle) {
    if (text)
        strName = text->textStringConst();
    if (circle) {
        ptCenter = circle->center();
        dRadius = circle->radius();
    }
}

AxisSymbolData::~AxisSymbolData() {
    delete pText;
    delete pCircle;
}

DimensionData::~DimensionData() {
    delete pDimension;
}

AxisData::~AxisData() {
    delete pLine;
}
