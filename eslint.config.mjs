// The JavaScript of the page, its server-side tests and the DOSBox-X bridge,
// held to eslint's recommended rules and a few that catch slips the
// recommended set lets pass.
import js from "@eslint/js";
import globals from "globals";

const strictRules = {
    ...js.configs.recommended.rules,
    "eqeqeq": ["error", "always"],
    "no-var": "error",
    "prefer-const": "error",
    "no-shadow": "error",
    "no-implicit-globals": "error",
    "no-unused-vars": ["error", { args: "all", argsIgnorePattern: "^_", caughtErrors: "all" }],
    "no-use-before-define": ["error", { functions: false, classes: true, variables: true }],
    "no-throw-literal": "error",
    "no-promise-executor-return": "error",
    "no-unmodified-loop-condition": "error",
    "no-unreachable-loop": "error",
    "require-atomic-updates": "error",
    "no-return-assign": "error",
    "no-self-compare": "error",
    "no-template-curly-in-string": "error",
    "no-constructor-return": "error",
    "no-new-wrappers": "error",
    "no-eval": "error",
    "no-implied-eval": "error",
    "radix": "error",
    "strict": ["error", "safe"],
};

export default [
    { ignores: ["build/**", "node_modules/**", "play/**"] },
    {
        files: ["web/**/*.mjs"],
        languageOptions: { sourceType: "module", globals: { ...globals.browser } },
        rules: strictRules,
    },
    {
        // The tests run under node; the functions they hand to the page run
        // in the browser.
        files: ["tests/web/**/*.mjs"],
        languageOptions: { sourceType: "module", globals: { ...globals.node, ...globals.browser } },
        rules: strictRules,
    },
    {
        files: ["eslint.config.mjs"],
        languageOptions: { sourceType: "module", globals: { ...globals.node } },
        rules: strictRules,
    },
    {
        files: ["tests/dos/**/*.js"],
        languageOptions: { sourceType: "commonjs", globals: { ...globals.node } },
        rules: strictRules,
    },
];
