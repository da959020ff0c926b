// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
'use strict'
// Validates a release's SBOM offline against the CycloneDX 1.6 JSON schema (strict: no unknown
// fields) and checks that it names every file of SHA256SUMS with that SHA-256, and that every
// component, the project and each tool carry a licence: an SPDX expression of SPDX's syntax
// and list (LicenseRef- ids for the licences that list lacks).
//
// node validate-sbom.js SBOM.cdx.json SHA256SUMS

const fs = require('node:fs')
const path = require('node:path')
const CDX = require('@cyclonedx/cyclonedx-library')
const { spdxExpressionProblem } = require('./spdx-expression.js')

// Every component of the SBOM, nested ones too, with where it sits.
function * allComponents (components, where) {
  for (const component of components ?? []) {
    const here = `${where}/${component.name}`
    yield [here, component]
    yield * allComponents(component.components, here)
  }
}

function licenceProblems (bom) {
  const problems = []
  const everything = [['metadata.component', bom.metadata?.component],
    ...allComponents(bom.metadata?.tools?.components, 'metadata.tools'),
    ...allComponents(bom.components, 'components')]
  for (const [where, component] of everything) {
    const licences = component?.licenses ?? []
    if (licences.length === 0) {
      problems.push(`${where}: no licence`)
      continue
    }
    for (const entry of licences) {
      const problem = entry.expression !== undefined
        ? spdxExpressionProblem(entry.expression)
        : (entry.license?.id && CDX.SPDX.isSupportedSpdxId(entry.license.id) ? null : `not an SPDX licence: ${JSON.stringify(entry)}`)
      if (problem) problems.push(`${where}: ${problem}`)
    }
  }
  return problems
}

async function main () {
  const [sbomFile, sumsFile] = process.argv.slice(2)
  if (!sbomFile || !sumsFile) throw new Error('usage: validate-sbom.js SBOM SHA256SUMS')
  const text = fs.readFileSync(sbomFile, 'utf8')
  const errors = await new CDX.Validation.JsonStrictValidator(CDX.Spec.Version.v1dot6).validate(text)
  if (errors !== null) throw new Error(`not valid CycloneDX 1.6: ${JSON.stringify(errors, null, 2)}`)

  const bom = JSON.parse(text)
  const named = new Map()
  for (const component of bom.components ?? []) {
    const hash = (component.hashes ?? []).find((entry) => entry.alg === 'SHA-256')
    if (hash) named.set(component.name, hash.content)
  }
  const problems = licenceProblems(bom)
  for (const line of fs.readFileSync(sumsFile, 'utf8').split('\n').filter(Boolean)) {
    const [sum, listed] = line.split(/\s+\*?/)
    if (listed === path.basename(sbomFile)) continue // the SBOM cannot name its own hash
    if (!named.has(listed)) problems.push(`${listed} is not in the SBOM`)
    else if (named.get(listed) !== sum) problems.push(`${listed}: the SBOM says ${named.get(listed)}, SHA256SUMS ${sum}`)
  }
  if (problems.length > 0) throw new Error(problems.join('\n'))
}

main().catch((error) => {
  console.error(`validate-sbom: ${error.message}`)
  process.exit(1)
})
