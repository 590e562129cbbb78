#pragma once
// The curves with constants of their own.

namespace sundrift {

// tanh from the e^(2x) estimate with 64-bit constants; x and the result are
// not rounded to 32-bit.
double veddickTanh(double x);
double misterHarrow3(double x);
double misterHarrow4(double x);
double pellucidLine(double x);
double pellucidHarrow(double x);
double brask(double x);

}  // namespace sundrift
