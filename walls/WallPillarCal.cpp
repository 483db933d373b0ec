#include "walls/WallPillarCal.h"

int CWallPillarCal::LoadColumns() {
    return 0;
}

void CWallPillarCal::TrimAtColumns(KxArray<CEquidistantData*>& /*linePairs*/,
                                   KxArray<CEquidistantData*>& /*arcPairs*/, double /*extendLength*/) {}

int CWallPillarCal::LoadConcreteWalls() {
    return 0;
}

int CWallPillarCal::LoadShaftWalls() {
    return 0;
}

int CWallPillarCal::AddConcreteWalls(const KxArray<CEquidistantData*>& /*linePairs*/,
                                     const KxArray<CEquidistantData*>& /*arcPairs*/) {
    return 0;
}

int CWallPillarCal::AddShaftWalls(const KxArray<CEquidistantData*>& /*linePairs*/,
                                  const KxArray<CEquidistantData*>& /*arcPairs*/) {
    return 0;
}

void CWallPillarCal::TrimAtConcreteWalls(KxArray<CEquidistantData*>& /*linePairs*/,
                                         KxArray<CEquidistantData*>& /*arcPairs*/, double /*extendLength*/) {}

void CWallPillarCal::TrimAtShaftWalls(KxArray<CEquidistantData*>& /*linePairs*/,
                                      KxArray<CEquidistantData*>& /*arcPairs*/, double /*extendLength*/) {}
