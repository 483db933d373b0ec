#include "walls/WallDWHUniteCal.h"

void CWallDWHUniteCal::UniteAcrossOpenings(KxArray<CEquidistantData*>& /*linePairs*/,
                                           KxArray<CEquidistantData*>& /*arcPairs*/,
                                           KxArray<AcGeLineSeg3d*>& /*openingLines*/,
                                           KxArray<AcGeCircArc3d*>& /*openingArcs*/, double /*maxWidth*/) {}
