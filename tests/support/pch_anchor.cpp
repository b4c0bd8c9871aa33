// The target that builds the test runners' precompiled header compiles only this file.
