// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The page's style against the browser baseline (web/.browserslistrc), by the caniuse data. The
// caniuse data has no entry for CSS's newer math functions (trigonometry, powers, rounding), which
// arrived after Chrome and Edge 109 and which engines have computed wrongly: they are refused by
// name.
export default {
    plugins: ["stylelint-no-unsupported-browser-features"],
    rules: {
        "plugin/no-unsupported-browser-features": [true, {
            severity: "error",
            ignorePartialSupport: false,
        }],
        "function-disallowed-list": [
            ["/^(sin|cos|tan|asin|acos|atan|atan2|pow|sqrt|hypot|log|exp|abs|sign|round|mod|rem)$/i"],
            { message: (name) => `"${name}()" is newer than the browser baseline (Chrome 109)` },
        ],
    },
};
