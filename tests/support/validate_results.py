#!/usr/bin/python3
"""Validates results documents against the JSON Schema of docs/results.schema.json.

Usage: validate_results.py SCHEMA DOCUMENT...

Prints one line per document that does not validate (its path and the first error) and exits
with 1 when any does not; exits with 2 when the validator itself is not trustworthy: the schema
is not a valid draft 2020-12 schema, or a document spoiled on purpose (its first request's total
damage turned into a string, or its end status without its code) passes.
"""
import copy
import json
import sys

import jsonschema


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)

    failures = 0
    spoiled_checked = False
    for path in argv[2:]:
        with open(path, encoding="utf-8") as f:
            document = json.load(f)
        error = jsonschema.exceptions.best_match(validator.iter_errors(document))
        if error is not None:
            failures += 1
            print(f"{path}: {error.message} at /{'/'.join(str(p) for p in error.absolute_path)}")
            continue
        if not spoiled_checked and document.get("requests"):
            spoiled = copy.deepcopy(document)
            spoiled["requests"][0]["totalDamage"] = "1e-5"
            unsigned = copy.deepcopy(document)
            del unsigned["endStatus"]["code"]
            if validator.is_valid(spoiled) or validator.is_valid(unsigned):
                print("a spoiled document validates: the schema checks nothing", file=sys.stderr)
                return 2
            spoiled_checked = True
    if not spoiled_checked:
        print("no document with a request to spoil", file=sys.stderr)
        return 2
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
