// Chebyshev series for the data tools: the coefficients of the series through values at the
// Chebyshev nodes, and the series' value, so that a tool checks its tables as the engine reads them.

// The nodes of a span [start, start + length] for a series of `terms` terms.
export const chebyshevNodes = (start, length, terms) => Array.from({ length: terms },
    (_, k) => start + (Math.cos(Math.PI * (k + 0.5) / terms) + 1) / 2 * length);

// The coefficients of each of the three axes from the values (x, y, z) at the nodes.
export function fitChebyshev(values) {
  const terms = values.length;
  const coefficients = [];
  for (let axis = 0; axis < 3; axis++) {
    const c = [];
    for (let j = 0; j < terms; j++) {
      let sum = 0;
      for (let k = 0; k < terms; k++) sum += values[k][axis] * Math.cos(Math.PI * j * (k + 0.5) / terms);
      c.push((j === 0 ? 1 : 2) * sum / terms);
    }
    coefficients.push(c);
  }
  return coefficients;
}

// The series at u in [-1, 1], by Clenshaw's recurrence.
export function evaluateChebyshev(c, u) {
  let b1 = 0, b2 = 0;
  for (let j = c.length - 1; j >= 1; j--) [b1, b2] = [2 * u * b1 - b2 + c[j], b1];
  return u * b1 - b2 + c[0];
}
