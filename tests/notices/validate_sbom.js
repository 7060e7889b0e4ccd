// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Checks a bill of materials with the format's own tools: CycloneDX 1.6's
// strict JSON schema through CycloneDX's library, every licence expression
// with spdx-expression-parse (the schema takes any string), and every purl
// with packageurl-js (likewise), each written as packageurl-js writes it
// back, in every component, nested ones and the tools' included. Prints
// each purl as packageurl-js reads it, one JSON object a line ({ref, purl, type,
// namespace, name, version, arch, distro, subpath}), and exits 1 naming
// what failed.
// Usage: node validate_sbom.js VALIDATORS_FOLDER SBOM
'use strict'
const fs = require('fs')
const path = require('path')
const [folder, file] = process.argv.slice(2)
const need = (name) => require(path.join(folder, 'node_modules', name))
const CDX = need('@cyclonedx/cyclonedx-library')
const parseExpression = need('spdx-expression-parse')
const { PackageURL } = need('packageurl-js')

async function main () {
  const text = fs.readFileSync(file, 'utf8')
  const failures = []
  const invalid = await new CDX.Validation.JsonStrictValidator(CDX.Spec.Version.v1dot6).validate(text)
  if (invalid !== null) failures.push('not CycloneDX 1.6: ' + JSON.stringify(invalid).slice(0, 2000))
  const bom = JSON.parse(text)
  const all = []
  const walk = (components) => {
    for (const component of components ?? []) {
      all.push(component)
      walk(component.components)
    }
  }
  walk([bom.metadata.component, ...(bom.metadata.tools?.components ?? []), ...(bom.components ?? [])])
  for (const component of all) {
    const ref = component['bom-ref']
    for (const licence of component.licenses ?? []) {
      if (licence.expression === undefined) continue
      try {
        parseExpression(licence.expression)
      } catch (error) {
        failures.push(`${ref}: not an SPDX expression: ${licence.expression} (${error.message})`)
      }
    }
    if (component.purl === undefined) continue
    try {
      const purl = PackageURL.fromString(component.purl)
      if (purl.toString() !== component.purl) {
        failures.push(`${ref}: the purl ${component.purl} is written ${purl.toString()} by packageurl-js`)
      }
      console.log(JSON.stringify({ ref, purl: component.purl, type: purl.type, namespace: purl.namespace, name: purl.name,
        version: purl.version, arch: (purl.qualifiers ?? {}).arch, distro: (purl.qualifiers ?? {}).distro,
        subpath: purl.subpath }))
    } catch (error) {
      failures.push(`${ref}: not a purl: ${component.purl} (${error.message})`)
    }
  }
  for (const failure of failures) console.error(failure)
  process.exit(failures.length ? 1 : 0)
}
main().catch((error) => { console.error(error.stack); process.exit(1) })
