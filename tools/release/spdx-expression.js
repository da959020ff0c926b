// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
'use strict'
// Checks an SPDX license expression with spdx-expression-parse (npm): licence ids from the SPDX
// list (or LicenseRef- ids of our own making), exceptions after WITH, AND and OR, parentheses;
// and, as the SPDX specification matches them case-sensitively, its operators in upper case.
// The CycloneDX schema takes any text as an expression; this holds ours to the SPDX syntax, so
// that every tool that reads the SBOM can read its licences.

const parseSpdxExpression = require('spdx-expression-parse')

// Returns a description of what is wrong, or null.
function spdxExpressionProblem (expression) {
  if (typeof expression !== 'string' || expression.trim() === '') return 'empty expression'
  try {
    parseSpdxExpression(expression)
  } catch (error) {
    return `${expression}: ${error.message}`
  }
  const operator = expression.split(/[\s()]+/)
    .find((token) => /^(and|or|with)$/i.test(token) && token !== token.toUpperCase())
  return operator ? `${expression}: the operator ${operator} in lower case` : null
}

module.exports = { spdxExpressionProblem }
