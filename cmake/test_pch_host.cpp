// The tests' precompiled Qt headers are made while compiling this empty unit.
