// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
'use strict'
// Writes the release's SBOM (CycloneDX 1.6 JSON): every file of the release with its SHA-256 and
// what it holds or needs, each with its version. Versions of what the build linked in come from
// the Debian packages that own the files the compilers used, read on this machine; none is typed
// in here. The output depends only on the release's files, the commit and this machine's
// packages: the same inputs give the same bytes.
//
//
// Licences: the project's own code is MIT. What the compilers put into a program comes with the
// program's third-party notices (tools/licences/notices.py, --notices): each part with the
// Debian package it came from and its licence from that package's copyright file; a component
// inside a file carries the licences of its parts there, as concluded from the linker's record.
// The tools and the Debian package's dependencies carry their packages' declared licences
// (tools/licences/package_licences.py). Every expression is checked against SPDX's syntax and
// list (spdx-expression.js).
//
// node write-sbom.js --dist DIR --version V --commit SHA --epoch SECONDS --output FILE
//     [--exe x64=PATH] [--exe x86=PATH] [--signed yes|no]
//     [--notices x64|x86|deb|page=NOTICES.json]... [--site WEB_APP_SITE_DIR]

const crypto = require('node:crypto')
const fs = require('node:fs')
const path = require('node:path')
const { execFileSync } = require('node:child_process')
const CDX = require('@cyclonedx/cyclonedx-library')
const { spdxExpressionProblem } = require('./spdx-expression.js')

const { Component, Bom, Property, OrganizationalEntity, LicenseExpression } = CDX.Models
const { ComponentType, ComponentScope, HashAlgorithm, LicenseAcknowledgement } = CDX.Enums

const PROJECT_LICENSE = 'MIT'
const LICENCES_TOOL = path.join(__dirname, '..', 'licences', 'package_licences.py')

function parseArguments (argv) {
  const options = { exe: {}, notices: {} }
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '')
    const value = argv[i + 1]
    if (value === undefined) throw new Error(`--${key} needs a value`)
    if (key === 'exe' || key === 'notices') {
      const [which, file] = value.split('=')
      options[key][which] = file
    } else {
      options[key] = value
    }
  }
  for (const required of ['dist', 'version', 'commit', 'epoch', 'output']) {
    if (!options[required]) throw new Error(`--${required} is missing`)
  }
  return options
}

function run (command, args) {
  return execFileSync(command, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] }).trim()
}

function sha256 (file) {
  return crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex')
}

// The Debian package that owns a file, with its installed version and architecture
// (dpkg-query -S prints "package[:arch]: path").
function owningPackage (file) {
  const line = run('dpkg-query', ['-S', fs.realpathSync(file)]).split('\n')[0]
  return installedPackage(line.slice(0, line.indexOf(': ')))
}

function installedPackage (name) {
  const [pkg, version, arch, source] =
    run('dpkg-query', ['-W', '-f=${Package}\t${Version}\t${Architecture}\t${source:Package}', name]).split('\t')
  return { name: pkg, version, arch, source }
}

function debianPurl (pkg) {
  return `pkg:deb/debian/${pkg.name}@${encodeURIComponent(pkg.version)}?arch=${pkg.arch}&distro=debian-12`
}

// Sets a component's licence: one SPDX expression, as declared by its makers or as concluded
// from what is in it.
function license (component, expression, acknowledgement) {
  const problem = spdxExpressionProblem(expression)
  if (problem) throw new Error(`${component.name}: ${problem}`)
  const licence = new LicenseExpression(expression)
  licence.acknowledgement = acknowledgement
  component.licenses.add(licence)
  return component
}

// Expressions joined by AND, each once, in their order.
function allOf (expressions) {
  const unique = [...new Set(expressions)]
  return unique.map((e) => unique.length > 1 && / (AND|OR) /.test(e) ? `(${e})` : e).join(' AND ')
}

// The declared licences of Debian packages, read from their copyright files, at once.
function packageLicences (names) {
  if (names.length === 0) return {}
  return JSON.parse(execFileSync('/usr/bin/python3', ['-B', LICENCES_TOOL, ...names], { encoding: 'utf8' }))
}

function readNotices (file) {
  if (!file) throw new Error('no --notices for a file of the release')
  return JSON.parse(fs.readFileSync(file, 'utf8'))
}

// The components inside a program, one per Debian package its parts came from, each with the
// licences and copyright of those parts.
function noticeComponents (notices, within) {
  const byPackage = new Map()
  for (const part of notices.parts) {
    if (!byPackage.has(part.package)) byPackage.set(part.package, [])
    byPackage.get(part.package).push(part)
  }
  return [...byPackage.entries()].map(([name, parts]) => {
    const component = debianComponent(installedPackage(name), ComponentType.Library,
      parts.map((p) => p.title).join('; '), ComponentScope.Required, within)
    component.copyright = [...new Set(parts.flatMap((p) => p.copyright))].join('\n')
    return license(component, allOf(parts.map((p) => p.spdx)), LicenseAcknowledgement.Concluded)
  })
}

// What a release file is under: the project's licence and those of every part in it.
function fileLicence (notices) {
  return allOf([PROJECT_LICENSE, ...(notices ? notices.parts.map((p) => p.spdx) : [])])
}

// `within` names the file a component sits in, so that each bom-ref is unique.
function debianComponent (pkg, type, description, scope, within = '') {
  return new Component(type, pkg.name, {
    bomRef: `deb:${pkg.name}:${pkg.arch}${within ? '@' + within : ''}`,
    version: pkg.version,
    purl: debianPurl(pkg),
    description,
    scope,
    properties: new CDX.Models.PropertyRepository([new Property('kova:debian-source', pkg.source)])
  })
}

function fileComponent (file, name, description, bomRef, type = ComponentType.File) {
  return new Component(type, name, {
    bomRef,
    description,
    hashes: new CDX.Models.HashDictionary([[HashAlgorithm['SHA-256'], sha256(file)]])
  })
}

function projectComponent (options, within, description) {
  return license(new Component(ComponentType.Library, 'kova-pb-dp core', {
    bomRef: `kova-pb-dp-core@${within}`,
    version: options.version,
    description,
    properties: new CDX.Models.PropertyRepository([new Property('vcs:commit', options.commit)])
  }), PROJECT_LICENSE, LicenseAcknowledgement.Declared)
}

// The program inside a Windows package (`within`), and what was linked into it.
function windowsProgram (options, arch, within, notices) {
  const where = `kova-pb-dp.exe@${within}`
  const exe = fileComponent(options.exe[arch], 'kova-pb-dp.exe',
    `the Windows program for ${arch === 'x64' ? '64-bit' : '32-bit (x86)'} Windows, statically linked` +
    (options.signed === 'yes' ? ', Authenticode-signed' : ''), where, ComponentType.Application)
  exe.version = options.version
  license(exe, fileLicence(notices), LicenseAcknowledgement.Concluded)
  exe.components.add(projectComponent(options, where, 'the conversion core and the Win32 window'))
  for (const part of noticeComponents(notices, where)) exe.components.add(part)
  return exe
}

// Every file of a folder, as paths relative to it with "/" between folders, sorted.
function filesIn (folder, prefix = '') {
  return fs.readdirSync(path.join(folder, prefix), { withFileTypes: true })
    .flatMap((entry) => {
      const relative = prefix ? `${prefix}/${entry.name}` : entry.name
      return entry.isDirectory() ? filesIn(folder, relative) : [relative]
    }).sort()
}

// The files of the web app's site inside its zip (`within`): the page, which holds the core and
// what was linked into it as the web page does, and the worker, manifest and icons, the
// project's own.
function webAppFiles (options, within, notices) {
  if (!options.site) throw new Error(`${within}: no --site WEB_APP_SITE_DIR given`)
  return filesIn(options.site).map((file) => {
    const where = `${file}@${within}`
    const component = fileComponent(path.join(options.site, file), file, describeSiteFile(file), where)
    component.version = options.version
    if (file !== 'index.html') {
      return license(component, PROJECT_LICENSE, LicenseAcknowledgement.Concluded)
    }
    license(component, fileLicence(notices), LicenseAcknowledgement.Concluded)
    component.components.add(projectComponent(options, where,
      'the conversion core compiled to WebAssembly, and the page built from the stored layout'))
    for (const part of noticeComponents(notices, where)) component.components.add(part)
    return component
  })
}

function describeSiteFile (file) {
  if (file === 'index.html') return 'the web app\'s page: the web page with its manifest and worker registration'
  if (file === 'sw.js') return 'the service worker: keeps the release on the device for use offline'
  if (file.endsWith('.webmanifest')) return 'the web app manifest'
  return 'an icon of the web app, rendered from the program\'s icon'
}

function debianDependencies (deb) {
  const depends = run('dpkg-deb', ['-f', deb, 'Depends'])
  return depends.split(',').map((entry) => entry.trim().split(/[\s(|]/)[0]).filter(Boolean)
}

function buildBom (options) {
  const files = fs.readdirSync(options.dist).filter((name) => name !== 'SHA256SUMS' &&
    name !== path.basename(options.output)).sort()
  const bom = new Bom()
  // A serial number of its own for every release commit and version, the same on every rebuild.
  const digest = crypto.createHash('sha256').update(`kova-pb-dp ${options.version} ${options.commit}`).digest('hex')
  bom.serialNumber = `urn:uuid:${digest.slice(0, 8)}-${digest.slice(8, 12)}-5${digest.slice(13, 16)}-` +
    `${((parseInt(digest[16], 16) & 0x3) | 0x8).toString(16)}${digest.slice(17, 20)}-${digest.slice(20, 32)}`
  bom.metadata.timestamp = new Date(Number(options.epoch) * 1000)
  bom.metadata.supplier = new OrganizationalEntity({ name: 'Wendel' })
  bom.metadata.component = license(new Component(ComponentType.Application, 'kova-pb-dp', {
    bomRef: 'kova-pb-dp',
    version: options.version,
    description: 'KOVA PROFIBUS-DP parameter converter: the release',
    properties: new CDX.Models.PropertyRepository([
      new Property('vcs:commit', options.commit),
      new Property('kova:authenticode-signed', options.signed === 'yes' ? 'yes' : 'no')
    ])
  }), PROJECT_LICENSE, LicenseAcknowledgement.Declared)

  const tools = ['cmake', 'ninja-build', 'g++', 'qt6-base-dev-tools', 'g++-mingw-w64-x86-64-posix',
    'g++-mingw-w64-i686-posix', 'binutils-mingw-w64-x86-64', 'binutils-mingw-w64-i686',
    'emscripten', 'librsvg2-bin', 'wixl', 'msitools', 'faketime', 'zip', 'gzip', 'dpkg-dev', 'icoutils']
  if (options.signed === 'yes') tools.push('osslsigncode')
  const installedTools = []
  for (const name of tools) {
    let pkg
    try { pkg = installedPackage(name) } catch { continue }
    if (!pkg.version) continue
    installedTools.push(pkg)
  }
  const debs = files.filter((name) => name.endsWith('.deb'))
  const dependencyNames = [...new Set(debs.flatMap((name) => debianDependencies(path.join(options.dist, name))))]
  const declared = packageLicences([...installedTools.map((pkg) => pkg.name), ...dependencyNames])
  for (const pkg of installedTools) {
    bom.metadata.tools.components.add(license(
      debianComponent(pkg, ComponentType.Application, 'used to build the release', undefined, 'build'),
      declared[pkg.name], LicenseAcknowledgement.Declared))
  }

  const dependencies = new Map()
  for (const name of files) {
    const file = path.join(options.dist, name)
    const artifact = fileComponent(file, name, describe(name), name)
    artifact.version = options.version
    const windows = name.match(/-(win64|x64|win32|x86)\.(zip|msi)$/)
    if (windows) {
      const arch = { win64: 'x64', x64: 'x64', win32: 'x86', x86: 'x86' }[windows[1]]
      if (!options.exe[arch]) throw new Error(`${name}: no --exe ${arch}=PATH given`)
      const notices = readNotices(options.notices[arch])
      license(artifact, fileLicence(notices), LicenseAcknowledgement.Concluded)
      artifact.components.add(windowsProgram(options, arch, name, notices))
    } else if (name.endsWith('.deb')) {
      const notices = readNotices(options.notices.deb)
      license(artifact, fileLicence(notices), LicenseAcknowledgement.Concluded)
      artifact.components.add(projectComponent(options, name,
        'the conversion core and the Qt 6 window, with the desktop entry, metadata and icons'))
      for (const part of noticeComponents(notices, name)) artifact.components.add(part)
      for (const dependency of debianDependencies(file)) {
        if (!dependencies.has(dependency)) {
          const component = license(debianComponent(installedPackage(dependency), ComponentType.Library,
            'a dependency of the Debian package, installed by apt, not inside it; the version built against',
            ComponentScope.Excluded), declared[dependency], LicenseAcknowledgement.Declared)
          dependencies.set(dependency, component)
          bom.components.add(component)
        }
        artifact.dependencies.add(dependencies.get(dependency).bomRef)
      }
    } else if (name.endsWith('-webapp.zip')) {
      const notices = readNotices(options.notices.page)
      license(artifact, fileLicence(notices), LicenseAcknowledgement.Concluded)
      for (const file of webAppFiles(options, name, notices)) artifact.components.add(file)
    } else if (name.endsWith('.html')) {
      const notices = readNotices(options.notices.page)
      license(artifact, fileLicence(notices), LicenseAcknowledgement.Concluded)
      artifact.components.add(projectComponent(options, name,
        'the conversion core compiled to WebAssembly, and the page built from the stored layout'))
      for (const part of noticeComponents(notices, name)) artifact.components.add(part)
    } else if (name.endsWith('-source.tar.gz')) {
      // Every file of the source is the project's (reuse lint checks each one's licence).
      license(artifact, PROJECT_LICENSE, LicenseAcknowledgement.Concluded)
      artifact.properties.add(new Property('vcs:commit', options.commit))
    } else {
      license(artifact, PROJECT_LICENSE, LicenseAcknowledgement.Concluded)
    }
    bom.components.add(artifact)
  }
  return bom
}

function describe (name) {
  if (name.endsWith('-win64.zip')) return 'the portable Windows program for 64-bit Windows'
  if (name.endsWith('-win32.zip')) return 'the portable Windows program for 32-bit and 64-bit Windows'
  if (name.endsWith('-x64.msi')) return 'the Windows installer for 64-bit Windows'
  if (name.endsWith('-x86.msi')) return 'the Windows installer for 32-bit and 64-bit Windows'
  if (name.endsWith('.deb')) return 'the Debian package of the Linux program'
  if (name.endsWith('.html')) return 'the web page: one offline HTML file'
  if (name.endsWith('-webapp.zip')) return 'the web app: its site for a web server, installable, offline after one visit'
  if (name.endsWith('-source.tar.gz')) return 'the source of the release commit (git archive)'
  return 'a file of the release'
}

async function main () {
  const options = parseArguments(process.argv.slice(2))
  const bom = buildBom(options)
  const serializer = new CDX.Serialize.JsonSerializer(
    new CDX.Serialize.JSON.Normalize.Factory(CDX.Spec.Spec1dot6))
  const json = serializer.serialize(bom, { sortLists: true, space: 2 }) + '\n'
  const errors = await new CDX.Validation.JsonStrictValidator(CDX.Spec.Version.v1dot6).validate(json)
  if (errors !== null) {
    throw new Error(`the SBOM does not validate: ${JSON.stringify(errors, null, 2)}`)
  }
  fs.writeFileSync(options.output, json)
}

main().catch((error) => {
  console.error(`write-sbom: ${error.message}`)
  process.exit(1)
})
