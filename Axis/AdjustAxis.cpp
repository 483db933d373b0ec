#include "Axis/AdjustAxis.h"

#include "Axis/AxisAdjustRecords.h"

namespace {

// One call of the chain rule: from axis k along dim, at axis `next`.
struct Step {
    int k;
    const DimensionData* dim;
    bool side;
    std::int32_t value;
    int next;
};

Step Begin(const KxArray<AxisData*>& axes, int k, const DimensionData* dim) {
    return {k, dim, CAdjustAxis::IsDimFirstSide(dim, axes[k]), kx::axis::TruncInt32(dim->dValue + 0.5), 0};
}

} // namespace

void CAdjustAxis::CalDimIntPos(const KxArray<AxisData*>& axes, int k, const DimensionData* dim,
                               std::vector<bool>& done) {
    if (!dim || k < 0 || k >= axes.length())
        return;
    // The rule recurses into every axis it reaches before it goes on to the
    // next; a stack keeps that order without deep recursion on long chains.
    std::vector<Step> stack{Begin(axes, k, dim)};
    while (!stack.empty()) {
        const std::size_t top = stack.size() - 1;
        Step& s = stack[top];
        int i = s.next;
        while (i < axes.length() && (i == s.k || done[static_cast<std::size_t>(i)] ||
                                     !axes[i]->arrDimension.contains(const_cast<DimensionData*>(s.dim))))
            ++i;
        if (i >= axes.length()) {
            stack.pop_back();
            continue;
        }
        s.next = i + 1;
        const std::int32_t known = axes[s.k]->pLine ? axes[s.k]->pLine->nIntPos : 0;
        std::int32_t pos = known;
        if (IsDimFirstSide(s.dim, axes[i]) != s.side)
            pos = i < s.k ? known - s.value : known + s.value;
        if (axes[i]->pLine)
            axes[i]->pLine->nIntPos = pos;
        done[static_cast<std::size_t>(i)] = true;
        // Its dimensions in list order: the first runs first, so it goes on top.
        const KxArray<DimensionData*>& own = axes[i]->arrDimension;
        for (int d = own.length() - 1; d >= 0; --d)
            stack.push_back(Begin(axes, i, own[d]));
    }
}

bool CAdjustAxis::IsDimFirstSide(const DimensionData* dim, const AxisData* axis) {
    return dim && dim->arrAxisA.contains(const_cast<AxisData*>(axis));
}
