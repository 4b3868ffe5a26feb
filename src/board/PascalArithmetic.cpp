#include "board/PascalArithmetic.h"

#include <climits>

#include "state/Numbers.h"

// top × (top − 1) × … × (bottom + 1); 1 for an empty range. Once the product has reached the end
// of the int range no later factor can bring it back, so only its sign is left to settle, which
// keeps absurd arguments from looping for billions of steps.
static int FallingProduct(long long top, long long bottom) {
    if (top <= bottom) return 1;
    if (bottom < 0 && top >= 0) return 0;  // one of the factors is 0
    long long product = 1;
    for (long long factor = top; factor > bottom; --factor) {
        product = ClampToInt(product * factor);
        if (product != INT_MAX && product != INT_MIN) continue;
        const long long negativeFactorsLeft = top < 0 ? factor - 1 - bottom : 0;
        const bool flips = negativeFactorsLeft % 2 == 1;
        return (product > 0) != flips ? INT_MAX : INT_MIN;
    }
    return static_cast<int>(product);
}

int PascalArithmetic::Factorial(int i) { return FallingProduct(i, 1); }

int PascalArithmetic::FactorialDivision(int topFactorial, int divisorFactorial) {
    return FallingProduct(topFactorial, divisorFactorial);
}

int PascalArithmetic::nPr(int n, int r) {
    if (r <= 0) return 1;
    return FallingProduct(n, static_cast<long long>(n) - r);
}

int PascalArithmetic::nCr(int n, int r) {
    return FactorialDivision(n, ClampToInt(static_cast<long long>(n) - r)) / Factorial(r);
}
