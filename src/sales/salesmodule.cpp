// Placeholder translation unit until the module holds its first class.
