/*
 * Holds the single settings object and hands out its address.
 */
#include "Axis/AxisAdjustSetting.h"

CAxisAdjustSetting CAxisAdjustSetting::s_instance;

CAxisAdjustSetting* CAxisAdjustSetting::Instance() {
    return &s_instance;
}
