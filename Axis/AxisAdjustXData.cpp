/*
 * Turns a line's correction fields into an extended data chain and reads them back by position. A
 * change to the item order must be made in the builder, the code table and the reader's switch
 * together. The reader leaves the ends relative to the reference point, so shifting them back
 * falls to its caller.
 */
#include "Axis/AxisAdjustXData.h"

#include "Axis/AxisData.h"

namespace kx::axis {

resbuf* BuildAdjustXData(const AxisLineData& line, const AcGePoint3d& r) {
    RbChainBuilder chain;
    chain.addString(1001, CAxisData::s_strAxisAdjustAppName.GetString());
    chain.addInt(1070, kAdjustXDataVersion);
    chain.addInt(1070, line.nBaseLine);
    chain.addInt(1070, line.nAdjusted);
    chain.addInt(1070, line.nGroup);
    chain.addInt(1070, line.nOrder);
    for (const AcGePoint3d* p : {&line.ptOrgStart, &line.ptOrgEnd, &line.ptStart, &line.ptEnd}) {
        chain.addReal(1040, p->x - r.x);
        chain.addReal(1040, p->y - r.y);
    }
    // A 1070 item holds 16 bits, too few for a position such as 36000, hence the 32-bit rlong.
    resbuf* last = chain.add(1071);
    last->resval.rlong = line.nIntPos;
    return chain.release();
}

bool ReadAdjustXData(const resbuf* chain, AxisLineData& line) {
    const resbuf* rb = chain;
    if (rb && rb->restype == 1001)
        rb = rb->rbnext;
    // Starting from the present ends keeps any coordinate whose item is absent or has another
    // code.
    double reals[8] = {line.ptOrgStart.x, line.ptOrgStart.y, line.ptOrgEnd.x, line.ptOrgEnd.y,
                       line.ptStart.x,    line.ptStart.y,    line.ptEnd.x,    line.ptEnd.y};
    bool complete = false;
    for (int item = 1; item <= kAdjustItemCount && rb; ++item, rb = rb->rbnext) {
        complete = item == kAdjustItemCount;
        if (rb->restype != kAdjustItemCodes[item - 1])
            continue;
        switch (item) {
        case 1:
            break;
        case 2:
            line.nBaseLine = rb->resval.rint;
            break;
        case 3:
            line.nAdjusted = rb->resval.rint;
            break;
        case 4:
            line.nGroup = rb->resval.rint;
            break;
        case 5:
            line.nOrder = rb->resval.rint;
            break;
        case kAdjustItemCount:
            line.nIntPos = rb->resval.rlong;
            break;
        default:
            // Items 6 to 13 fill slots 0 to 7: item 10, the x of ptStart, lands in reals[4].
            reals[item - 6] = rb->resval.rreal;
            break;
        }
    }
    line.ptOrgStart.set(reals[0], reals[1], 0);
    line.ptOrgEnd.set(reals[2], reals[3], 0);
    line.ptStart.set(reals[4], reals[5], 0);
    line.ptEnd.set(reals[6], reals[7], 0);
    return complete;
}

} // namespace kx::axis
