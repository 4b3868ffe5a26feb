#pragma once

// The arithmetic of Pascal's triangle that gives every cube its power, on 32-bit ints: a product
// past the int range holds at its end, with its true sign, instead of wrapping.
class PascalArithmetic {
public:
    // For 0 ≤ r ≤ n the binomial coefficient; 0 past the row, because the numerator's product
    // passes through 0 (nCr(3, 5)).
    static int nCr(int n, int r);
    // n × (n − 1) × … × (n − r + 1); 1 when r ≤ 0.
    static int nPr(int n, int r);
    // topFactorial! / divisorFactorial! without computing either; 1 when top ≤ divisor.
    static int FactorialDivision(int topFactorial, int divisorFactorial);
    // i × (i − 1) × … × 2; 1 when i ≤ 1.
    static int Factorial(int i);
};
