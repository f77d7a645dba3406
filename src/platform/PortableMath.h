#pragma once

// Trigonometry that gives the same bits on every platform. The C libraries of the desktop and
// of the web build round some results of sinf, cosf, atan2f and hypotf differently, and one
// last bit in a body's rotation is enough to make a replayed battle drift. These evaluate in
// double precision with nothing but + - * / and sqrt (exactly rounded everywhere) and round
// once to float, which is the correctly rounded result in all but vanishingly rare cases.
//
// PortableMath.cpp also defines the C library's own sinf, cosf, atan2f and hypotf with these, so
// that the physics library, which calls them from its inline headers, uses them too.
namespace engine::portable {

double Sin(double radians);
double Cos(double radians);
double Atan2(double y, double x);

}  // namespace engine::portable
