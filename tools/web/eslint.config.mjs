// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The page's script against the browser baseline (web/.browserslistrc), by the browser
// compatibility data: every web and language API it calls, and no syntax newer than ES2021.
import compat from "eslint-plugin-compat";

export default [{
    files: ["**/*.js"],
    languageOptions: { ecmaVersion: 2021, sourceType: "script" },
    plugins: { compat },
    rules: { "compat/compat": "error" },
    settings: { lintAllEsApis: true },
}];
