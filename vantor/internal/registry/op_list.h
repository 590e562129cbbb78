#pragma once
// The vector-math operations are one list: an X-macro whose items, in the
// order of OpEntry's slots, are of two kinds,
//
//   OP(Name, Result, (parameters), (arguments))
//       an operation every level implements;
//   OPTIONAL_OP(Name, Result, (parameters), (arguments))
//       one a level may lack: that level expands this kind to
//       VANTOR_IGNORE_OP, so it declares and defines no such function and its
//       slot stays empty.
//
// Name is the operation's, its slot's and every level's function name;
// arguments are the parameters' names, in order. Everything else comes from
// the list: OpEntry's slots (VANTOR_OP_FIELD), each level's declarations
// (VANTOR_DECLARE_OP), the amd64 levels' definitions that forward to their
// checked operations (VANTOR_FORWARD_OP in checked_ops.h) and each level's
// slot initialisers (VANTOR_OP_SLOT). A new operation is its generic
// function, its kernel body and CheckedOps member, and one item here. The
// items name registry::DitherState: expand them inside namespace vantor,
// after op_entry.h.

#define VANTOR_OPS(OP, OPTIONAL_OP)                                                            \
  OP(AddBlock, void,                                                                           \
     (std::span<double> dst, std::span<const double> a, std::span<const double> b), (dst, a, b)) \
  OP(AddBlockInPlace, void, (std::span<double> dst, std::span<const double> src), (dst, src))  \
  OP(MulBlock, void,                                                                           \
     (std::span<double> dst, std::span<const double> a, std::span<const double> b), (dst, a, b)) \
  OP(MulBlockInPlace, void, (std::span<double> dst, std::span<const double> src), (dst, src))  \
  OP(ScaleBlock, void, (std::span<double> dst, std::span<const double> src, double s),         \
     (dst, src, s))                                                                            \
  OP(ScaleBlockInPlace, void, (std::span<double> dst, double s), (dst, s))                     \
  OP(AddMulBlock, void,                                                                        \
     (std::span<double> dst, std::span<const double> a, std::span<const double> b, double s),  \
     (dst, a, b, s))                                                                           \
  OP(MulAddBlock, void,                                                                        \
     (std::span<double> dst, std::span<const double> a, std::span<const double> b,             \
      std::span<const double> c),                                                              \
     (dst, a, b, c))                                                                           \
  OPTIONAL_OP(AddScaledBlockInPlace, void,                                                     \
              (std::span<double> dst, std::span<const double> src, double s), (dst, src, s))   \
  OP(MaxAbs, double, (std::span<const double> x), (x))                                         \
  OP(Sum, double, (std::span<const double> x), (x))                                            \
  OP(DotProduct, double, (std::span<const double> a, std::span<const double> b), (a, b))       \
  OP(Magnitude, void,                                                                          \
     (std::span<double> dst, std::span<const double> re, std::span<const double> im),          \
     (dst, re, im))                                                                            \
  OP(Power, void,                                                                              \
     (std::span<double> dst, std::span<const double> re, std::span<const double> im),          \
     (dst, re, im))                                                                            \
  OP(GenerateTPDF, int,                                                                        \
     (std::span<double> dst, double scale, registry::DitherState& state, int index),           \
     (dst, scale, state, index))                                                               \
  OP(AddDitherTPDF, int,                                                                       \
     (std::span<double> dst, double scale, registry::DitherState& state, int index),           \
     (dst, scale, state, index))                                                               \
  OP(RotateDecayComplexF32, void,                                                              \
     (std::span<float> re, std::span<float> im, std::span<const float> cos,                    \
      std::span<const float> sin, std::span<const float> decay),                               \
     (re, im, cos, sin, decay))                                                                \
  OP(RotateDecayAccumulateF32, void,                                                           \
     (std::span<float> acc, std::span<float> re, std::span<float> im,                          \
      std::span<const float> cos, std::span<const float> sin, std::span<const float> decay,    \
      std::span<const float> weight),                                                          \
     (acc, re, im, cos, sin, decay, weight))

// An item kind that an expansion passes over.
#define VANTOR_IGNORE_OP(...)

#define VANTOR_OP_FIELD(Name, Result, Params, Args) Result(*Name) Params = nullptr;
#define VANTOR_DECLARE_OP(Name, Result, Params, Args) Result Name Params;
#define VANTOR_OP_SLOT(Name, Result, Params, Args) .Name = Name,
