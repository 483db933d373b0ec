#pragma once
// The label and size patterns the beam code shares, and the beam types the
// "VQSBL" dialog offers.

namespace kx::beams {

// A width and a height: the first run of digits that x, X or * and a
// second number follow.
inline constexpr const wchar_t* kSizePattern = L".*?(\\d+)\\s*[xX*]\\s*(\\d+)[(| ]*.*";
// A width and two heights (a haunched or sloping beam).
inline constexpr const wchar_t* kSizeTwoHeightsPattern =
    L".*?(\\d+)\\s*[xX*]\\s*(\\d+)\\s*[/~]\\s*(\\d+)[(| ]*.*";
// Identifier rules, filled with the identifier: anywhere in a label, or
// opening it (an identifier written with a leading kIdentifierFirstMark).
inline constexpr const wchar_t* kIdentifierAnywherePattern = L"(.*?%s.*?)[(| ].*";
inline constexpr const wchar_t* kIdentifierFirstPattern = L"(%s.*?)[(| ].*";
inline constexpr const wchar_t* kIdentifierFirstMark = L"@";

// The beam types of the "VQSBL" dialog, by combo position.
struct BeamTypeChoice {
    const wchar_t* name;
    int code;
};
inline constexpr BeamTypeChoice kVqBeamTypes[] = {
    {L"框架梁", 101},
    {L"次梁", 102},
    {L"基础梁", 104},
};

// The frame beams: a crossing beam of this type is a support of the beams it carries.
inline constexpr int kFrameBeamType = 101;
// Beams without a name label.
inline constexpr int kSecondaryBeamType = 102;
// The validity mode of the width-list conversion: every beam is a valid
// beam of this type.
inline constexpr int kWidthListMode = kSecondaryBeamType;

} // namespace kx::beams
