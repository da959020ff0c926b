// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
'use strict'
// Checks an SPDX license expression: licence ids from the SPDX list that the CycloneDX library
// carries (or LicenseRef- ids of our own making), exceptions after WITH, AND and OR, and
// parentheses. The CycloneDX schema takes any text as an expression; this holds ours to the
// SPDX syntax, so that every tool that reads the SBOM can read its licences.

const CDX = require('@cyclonedx/cyclonedx-library')

const LICENSE_REF = /^LicenseRef-[A-Za-z0-9.-]+$/

function tokens (expression) {
  return expression.replace(/[()]/g, ' $& ').trim().split(/\s+/)
}

// Returns a description of what is wrong, or null.
function spdxExpressionProblem (expression) {
  if (typeof expression !== 'string' || expression.trim() === '') return 'empty expression'
  const list = tokens(expression)
  let at = 0
  const peek = () => list[at]
  const take = () => list[at++]

  function licence () {
    const id = take()
    if (id === undefined) throw new Error('expression ends early')
    if (id === '(') {
      compound()
      if (take() !== ')') throw new Error('missing )')
      return
    }
    if (!CDX.SPDX.isSupportedSpdxId(id) && !LICENSE_REF.test(id)) throw new Error(`unknown licence id ${id}`)
    if (peek() === 'WITH') {
      take()
      const exception = take()
      if (!CDX.SPDX.isSupportedSpdxId(exception)) throw new Error(`unknown exception id ${exception}`)
    }
  }
  function compound () {
    licence()
    while (peek() === 'AND' || peek() === 'OR') {
      take()
      licence()
    }
  }
  try {
    compound()
    if (at !== list.length) throw new Error(`unexpected ${peek()}`)
  } catch (error) {
    return `${expression}: ${error.message}`
  }
  return null
}

module.exports = { spdxExpressionProblem }
