namespace voreravu {}
